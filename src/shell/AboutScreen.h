#pragma once

#include "ui/Screen.h"

#include <QUrl>

#include <functional>

class Navigator;
class QLabel;

// frmGebruik: the maker's logo, contact links and the usage agreement. Its one button goes back to
// the main menu through the navigator. The links are handed to the desktop's default handler;
// whether that worked is not checked and nothing is shown.
class AboutScreen : public Screen {
    Q_OBJECT
public:
    using LinkOpener = std::function<void(const QUrl&)>;

    // email: the maker's contact address; website: the site's address without the trailing "/".
    // `navigator` outlives the screen.
    AboutScreen(Navigator& navigator, const QString& email, const QString& website,
        LinkOpener openLink, QWidget* parent = nullptr);

    // mailto:<email>?subject=<subject>, the subject percent-encoded.
    static QUrl mailLink(const QString& email);
    static QUrl siteLink(const QString& website);

private:
    Navigator& navigator_;
    LinkOpener openLink_;
};
