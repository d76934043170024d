#include "shell/FarewellScreen.h"

#include "ui/Announcer.h"
#include "ui/Backgrounds.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/Palette.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

// The closing words: the runs of blanks between the phrases put each phrase on a line of its own.
// They do so because blanks wrap one by one, as letters do: a run of blanks that reaches the right
// edge ends the line and the rest of the run starts the next one. Words wrap as a whole. (A plain
// word wrap lets the blanks at the end of a line hang past the edge, and then two phrases share a
// line at any font size.)
class BlankWrapLabel final : public QLabel {
public:
    using QLabel::QLabel;

    QStringList lines() const
    {
        const QFontMetricsF metrics(font());
        const qreal width = contentsRect().width();
        const QString all = text();
        QStringList lines;
        QString line;
        for (qsizetype i = 0; i < all.size();) {
            qsizetype end = i + 1;
            if (all.at(i) != u' ') {
                while (end < all.size() && all.at(end) != u' ')
                    ++end;
            }
            const QString piece = all.mid(i, end - i);
            if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
                lines << line;
                line.clear();
            }
            line += piece;
            i = end;
        }
        if (!line.isEmpty())
            lines << line;
        return lines;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetricsF metrics(font());
        const QRectF box = contentsRect();
        qreal y = box.top() + metrics.ascent();
        for (const QString& line : lines()) {
            painter.drawText(QPointF(box.left(), y), line);
            y += metrics.lineSpacing();
        }
    }
};

} // namespace

QString FarewellScreen::defaultName()
{
    return tr("vriendje");
}

FarewellScreen::FarewellScreen(
    const Folders& folders, Navigator& navigator, const QString& pupilName, QWidget* parent)
    : Screen(parent)
    , showTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmEinde"));
    setWindowTitle(QStringLiteral("  METRIVO"));
    setAccessibleName(tr("METRIVO: tot ziens"));
    area()->setBackground(Backgrounds::lightBlue(), Backgrounds::twips);

    auto* endButton
        = Controls::picture(area(), QStringLiteral("imgEinde"), QRect(3240, 120, 5655, 5295));
    Controls::autoLabel(area(), QStringLiteral("Label2"), tr("Bedankt,"), QPoint(3960, 5760), 20.25,
        Palette::textBlue);
    nameLabel_ = Controls::autoLabel(area(), QStringLiteral("lblNaam"), defaultName(),
        QPoint(5880, 5760), 20.25, Palette::textRed);
    nameLabel_->setAlignment(Qt::AlignCenter);
    farewellText_ = new BlankWrapLabel(tr("Vond je het de moeite waard ?") + QString(18, u' ')
            + tr("Fijn zo !") + QString(16, u' ') + tr("Bedankt voor je moeite en ...")
            + QString(10, u' ') + tr("tot een volgende keer !"),
        area());
    farewellText_->setObjectName(QStringLiteral("Label1"));
    farewellText_->setTextFormat(Qt::PlainText);
    Twips::place(farewellText_, 3960, 6360, 4815, 1455);
    Twips::setFont(farewellText_, 15.75);
    Controls::setColors(farewellText_, Palette::textBlue);

    // Initialisation: the name (or "vriendje"), then the picture.
    nameLabel_->setText(pupilName.isEmpty() ? defaultName() : pupilName);
    endButton->setPicture(loadPicture(folders, QStringLiteral("meisje.gif")));
    // A screen reader reads the thanks as the screen comes, the phrases without their blanks.
    (new Announcer(area()))
        ->sayWhenActive(
            QStringLiteral("%1 %2. %3")
                .arg(tr("Bedankt,"), nameLabel_->text(), farewellText_->text().simplified()));

    showTimer_->setObjectName(QStringLiteral("Timer1"));
    showTimer_->setInterval(3500);
    showTimer_->setSingleShot(true);
    Guard::connect(showTimer_, &QTimer::timeout, this, [&navigator] { navigator.endProgram(); });
    showTimer_->start();
}

QStringList FarewellScreen::farewellLines() const
{
    return static_cast<const BlankWrapLabel*>(farewellText_)->lines();
}
