/*
 * Builds the agreement page in its constructor: logo, two contact links, the scrolling text and
 * the button that leads back to the menu. A mouse click and a key press on a link end in the same
 * stored callback, which hands a ready-made QUrl to openLink_. The text from agreement() is used
 * twice, in the text field and in what the Announcer says. Object names are more than labels here,
 * because the focus order finds the links by them.
 */
#include "shell/AboutScreen.h"

#include "core/Quantities.h"
#include "ui/Announcer.h"
#include "ui/Controls.h"
#include "ui/FocusRing.h"
#include "ui/Guard.h"
#include "ui/KeyAccess.h"
#include "ui/Navigator.h"
#include "ui/QuantityText.h"
#include "ui/RingedText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrlQuery>

#include <algorithm>

namespace {

// A label that reacts to a click with the left mouse button, and through the screen's keyboard way
// to Enter or Space when it has the focus (a link, for a screen reader).
class LinkLabel final : public QLabel {
public:
    LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent)
        , onClick_(std::move(onClick))
    {
        // Plain text keeps an address from being interpreted as rich text, whatever characters it
        // holds.
        setTextFormat(Qt::PlainText);
        setAccessibleName(text);
        setAccessibleDescription(AboutScreen::tr("link"));
    }

    // The text keeps clear of the focus ring, which grows with the screen.
    bool event(QEvent* e) override
    {
        // The clearance is taken again at each resize, and at polish as well, so that the margins
        // do not have to wait for a first resize. The event still goes on to QLabel.
        if (e->type() == QEvent::Resize || e->type() == QEvent::Polish) {
            const int c = FocusRing::clearance(this);
            setContentsMargins(c, c, c, c);
        }
        return QLabel::event(e);
    }

    // The keyboard's way in: it runs the same callback as mouseReleaseEvent().
    void activate() { onClick_(); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The text goes first, so the ring is drawn over it.
        QLabel::paintEvent(e);
        QPainter painter(this);
        FocusRing::paint(painter, this, rect());
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The button has to come up inside the label: pressing, dragging off and letting go opens
        // nothing. The position is relative to the label, as is rect().
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

// The quantities of the rows, as the pupil meets them: "lengte, inhoud en gewicht".
QString quantityNames()
{
    QStringList names;
    for (const QuantityRow& row : Quantities::all())
        names << QuantityText::shown(row.units.name);
    // Quantities::all() has to hold at least one row, since takeLast() needs an element. With
    // lengte, inhoud and gewicht, `last` becomes "gewicht" and the other two are joined as
    // "lengte, inhoud"; a single quantity is returned as it is.
    const QString last = names.takeLast();
    if (names.isEmpty())
        return last;
    // Both values go into one arg() call, so a "%" sequence inside a name is not taken for a place
    // marker.
    return AboutScreen::tr("%1 en %2", "the last two of a list of quantities")
        .arg(names.join(QStringLiteral(", ")), last);
}

QString agreement()
{
    const QStringList paragraphs {
        AboutScreen::tr("1. METRIVO is een oefenprogramma voor de lagere school. Je oefent ermee "
                        "de maten van %1.")
            .arg(quantityNames()),
        AboutScreen::tr(
            "2. Je mag het programma gebruiken op school en thuis, zo vaak als je wilt, "
            "zolang je er zelf mee oefent of er les mee geeft."),
        AboutScreen::tr("3. Je mag het programma kopiëren voor leerlingen en collega's, op "
                        "voorwaarde dat je het volledig en ongewijzigd doorgeeft, met alle mappen "
                        "erbij."),
        AboutScreen::tr("4. Je mag het programma niet verkopen en er geen geld voor vragen."),
        AboutScreen::tr("5. Leerkrachten mogen eigen oefenbestanden maken in de map Data. Zorg dat "
                        "ze kloppen: het programma controleert de antwoorden letter voor letter."),
        AboutScreen::tr("6. De tekeningen, geluiden en muziekjes horen bij het programma. Gebruik "
                        "ze niet los in andere programma's."),
        AboutScreen::tr("7. Het programma bewaart niets over jou: geen naam, geen scores, geen "
                        "instellingen. Als je het afsluit, is alles weg."),
        AboutScreen::tr("8. We hebben het programma met zorg gemaakt, maar we kunnen niet beloven "
                        "dat er nooit een fout in zit. Je gebruikt het op eigen risico."),
        AboutScreen::tr("9. Vind je een fout, of heb je een idee om het programma beter te maken? "
                        "Stuur ons dan een berichtje via het e-mailadres hierboven."),
        AboutScreen::tr("10. Door op de knop hieronder te klikken, laat je weten dat je deze "
                        "overeenkomst gelezen hebt. Veel plezier met oefenen!"),
    };
    // The blank line is also the separator by which the constructor cuts off the first paragraph
    // for the screen reader. Change both together, and keep blank lines out of the paragraphs
    // themselves.
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace

// openLink has to hold a callable, because a link calls it without checking. The navigator is kept
// by reference and used when the button is clicked.
AboutScreen::AboutScreen(Navigator& navigator, const QString& email, const QString& website,
    LinkOpener openLink, QWidget* parent)
    : Screen(parent)
    , navigator_(navigator)
    , openLink_(std::move(openLink))
{
    setObjectName(QStringLiteral("frmGebruik"));
    setWindowTitle(tr("   ZINDOR - Uw partner in educatieve software"));
    setAccessibleName(tr("Over METRIVO"));

    const QColor blue(0, 0, 0xFF);
    auto* logo = Controls::picture(area(), QStringLiteral("imgLogo"), QRect(360, 240, 3240, 2220));
    logo->setPicture(Picture::fromSvg(QStringLiteral(":/icons/logo.svg")));
    Controls::autoLabel(
        area(), QStringLiteral("lblEmail"), tr("E-mail : "), QPoint(3840, 240), 12, blue);
    Controls::autoLabel(
        area(), QStringLiteral("lblWebsite"), tr("Website : "), QPoint(3840, 1680), 12, blue);

    // The click callback takes its own copy of the url, since it lives on in the label after this
    // call returns. `blue` is captured by reference, which is enough while the lambda is used just
    // inside the constructor.
    auto link = [this, &blue](const QString& name, const QString& text, QPoint at, QUrl url) {
        auto* l = new LinkLabel(text, area(), [this, url] { openLink_(url); });
        l->setObjectName(name);
        Twips::placeAuto(l, at.x(), at.y());
        Twips::setFont(l, 12);
        Controls::setColors(l, blue);
        l->setCursor(handCursor());
    };
    link(QStringLiteral("lblMail"), email, QPoint(5760, 240), mailLink(email));
    // The label shows the address as given, while the link gets a closing slash from siteLink().
    link(QStringLiteral("lblURL"), website, QPoint(5760, 1680), siteLink(website));

    auto* heading = Controls::autoLabel(area(), QStringLiteral("lblGebruik"),
        tr("GEBRUIKSOVEREENKOMST"), QPoint(360, 2760), 14.25, QColor(0xFF, 0, 0));
    Twips::setFont(heading, 14.25, true, true);

    // The agreement, scrolled with the arrow keys when it has the focus; Tab leaves it.
    class Agreement final : public RingedText {
    public:
        using RingedText::RingedText;

    protected:
        // The margin is set before the base class handles the resize, so the text is laid out with
        // it. It is at least 4: a clearance of 2 gives 4, a clearance of 7 gives 7.
        void resizeEvent(QResizeEvent* e) override
        {
            // The first letters keep clear of the focus ring.
            document()->setDocumentMargin(std::max(4, FocusRing::clearance(this)));
            QPlainTextEdit::resizeEvent(e);
        }
        // In a scrolling text widget the paint event belongs to the viewport, so the painter has
        // to open there and not on the widget itself. The ring is drawn after the text, around the
        // visible part.
        void paintEvent(QPaintEvent* e) override
        {
            QPlainTextEdit::paintEvent(e);
            QPainter painter(viewport());
            FocusRing::paint(painter, this, viewport()->rect());
        }
    };
    auto* text = new Agreement(agreement(), area());
    text->setTabChangesFocus(true);
    text->setObjectName(QStringLiteral("Text2"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Twips::place(text, 360, 3360, 11535, 3735);
    Twips::setFont(text, 9.75, false);
    Controls::setColors(text, Qt::black, QColor(255, 255, 192));

    auto* closeButton = Controls::button(area(), QStringLiteral("cmdSluit"),
        tr("Ik heb de overeenkomst gelezen en ga &akkoord"), QRect(4680, 7440, 3375, 615), 9.75,
        QColor(0xE0, 0xE0, 0xE0));
    Guard::connect(
        closeButton, &QPushButton::clicked, this, [this] { navigator_.backToMenu(*this); });

    // Reading order; the focus starts in the agreement, and Escape is its button.
    std::vector<QWidget*> order;
    // findChild() gives null for an unknown name, so these two have to match the names passed to
    // link() above.
    for (const char* name : { "lblMail", "lblURL" })
        order.push_back(area()->findChild<QWidget*>(QString::fromLatin1(name)));
    order.insert(order.end(), { text, closeButton });
    KeyAccess::setOrder(order);
    text->setFocus();
    auto* keys = new KeyAccess(this);
    keys->setEscape({ closeButton });
    // Enter and Space open the link with the focus, by the same rule as a key on a button.
    keys->setKeys([this](const QKeyEvent& key) {
        // LinkLabel has no Q_OBJECT macro, so qobject_cast could not tell it from another QLabel.
        // The result is null when something else, or nothing, has the focus.
        auto* focused = dynamic_cast<LinkLabel*>(focusWidget());
        const int k = key.key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Other keys, or a focus
        // elsewhere, give false: not handled here.
        if (!focused || (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Space))
            return false;
        // Holding the key down opens the link once. The repeats, and presses that takesPress()
        // refuses, still return true and so count as handled.
        if (!key.isAutoRepeat() && Screen::takesPress(focused))
            focused->activate();
        return true;
    });
    // A screen reader reads the page out as it opens: the addresses, the heading and the agreement
    // after its first paragraph, which it reads already as the line of the focused agreement.
    (new Announcer(area()))
        ->sayWhenActive(
            QStringLiteral("%1%2. %3%4. %5.\n%6")
                .arg(tr("E-mail : "), email, tr("Website : "), website, tr("GEBRUIKSOVEREENKOMST"),
                    agreement().section(QStringLiteral("\n\n"), 1)));
}

QUrl AboutScreen::mailLink(const QString& email)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // setPath() takes the address as plain, undecoded text by default; a "%" in it stands for
    // itself.
    url.setPath(email);
    QUrlQuery query;
    query.addQueryItem(
        QStringLiteral("subject"), tr("Een bedenking, een vraagje, ... voor ZINDOR."));
    // The query is already percent-encoded. StrictMode takes it that way, so a "%20" for a blank
    // stays "%20" and is not escaped a second time.
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QUrl AboutScreen::siteLink(const QString& website)
{
    // fromUserInput() supplies the http scheme when the address has none. An address that already
    // ended in a slash would get two.
    return QUrl::fromUserInput(website + u'/');
}
