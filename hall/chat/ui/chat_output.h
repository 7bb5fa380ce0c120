#pragma once
// A read-only chat output area: appends styled lines at the end and scrolls to them, keeps the
// last lines only (older ones are dropped from the top), turns web addresses into links that
// open through the given opener, and, where face rendering is on, shows face codes as the
// animated face pictures.
#include <QHash>
#include <QTextBrowser>
#include <functional>

#include "hall/chat/logic/styled_line.h"

class QMovie;

namespace hall::chat {

inline constexpr int kChatHistoryLines = 2000;

class ChatOutput : public QTextBrowser {
    Q_OBJECT
  public:
    using LinkOpener = std::function<void(const QString& url)>;

    explicit ChatOutput(LinkOpener opener, QWidget* parent = nullptr);

    // Face codes are rendered from "<folder><letter><number>.gif" (folder ends in '/').
    void enableFaces(const QString& facesFolder) { facesFolder_ = facesFolder; }
    // Appends one line; face codes are judged for `memberLevel`.
    void appendLine(const StyledLine& line, int memberLevel = 0);
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }

  private:
    void insertPiece(QTextCursor& cursor, const TextPiece& piece, int memberLevel);
    void insertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);
    void insertFace(QTextCursor& cursor, const QString& name);
    void faceFrameChanged(const QString& name);

    LinkOpener opener_;
    QString facesFolder_;            // empty: face codes stay text
    QHash<QString, QMovie*> faces_;  // one player per face shown; children of this widget
};

}  // namespace hall::chat
