/*
 * Builds a modal dialog in which the web view takes all spare space, adds an optional quit button,
 * and starts loading the page only after the view is laid out.
 */
#include "coffrex/app/ui/web_window.h"

#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "coffrex/app/ui/coffrex_style.h"

namespace coffrex {

WebWindow::WebWindow(const QString& title, const QString& url, bool withQuitButton, QWidget* parent)
    : QDialog(parent), view_(new QWebEngineView(this)) {
    setWindowTitle(title);
    ApplyCoffrexColours(this);
    resize(640, 480);
    view_->setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    if (withQuitButton) {
        auto* quit = new QPushButton(QStringLiteral("退出"), this);
        quit->setAccessibleName(QStringLiteral("退出"));
        // Reject closes the dialog, so a caller's exec() returns QDialog::Rejected.
        connect(quit, &QPushButton::clicked, this, &QDialog::reject);
        layout->addWidget(quit, 0, Qt::AlignRight);
    }
    view_->load(QUrl(url));
}

}  // namespace coffrex
