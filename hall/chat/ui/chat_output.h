#pragma once
// The chat output areas. Both append styled lines at the end and scroll to them, and turn web
// addresses into links that open through the given opener.
//  - ChatOutput, the room chat pane's: a plain-text layout that keeps only the last lines
//    (dropping the oldest costs the same however long the history is);
//  - PrivateChatOutput, a private window's: a rich-text browser that shows face codes as the
//    animated face pictures.
#include <QHash>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <functional>

#include "hall/chat/logic/styled_line.h"

class QMovie;

namespace hall::chat {

inline constexpr int kChatHistoryLines = 2000;

using LinkOpener = std::function<void(const QString& url)>;

class ChatOutput : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit ChatOutput(LinkOpener opener, QWidget* parent = nullptr);

    void appendLine(const StyledLine& line);
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    LinkOpener opener_;
};

class PrivateChatOutput : public QTextBrowser {
    Q_OBJECT
  public:
    // Face pictures are "<facesFolder><letter><number>.gif" (the folder ends in '/').
    PrivateChatOutput(QString facesFolder, LinkOpener opener, QWidget* parent = nullptr);

    // Appends one line; face codes are judged for `memberLevel`.
    void appendLine(const StyledLine& line, int memberLevel);

  private:
    void insertFace(QTextCursor& cursor, const QString& name);
    void faceFrameChanged(const QString& name);

    QString facesFolder_;
    LinkOpener opener_;
    QHash<QString, QMovie*> faces_;  // one player per face shown; children of this widget
};

}  // namespace hall::chat
