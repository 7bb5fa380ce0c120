/*
 * Two read-only chat views that share helpers for colour, size and link insertion. Each appendLine
 * opens a block at the document's end, turns every text piece into a character format, inserts its
 * text with web addresses split out as underlined anchors, and then scrolls to the bottom. The
 * room view handles link clicks itself from mouse events, while the private view lets the browser
 * report clicked anchors and also swaps face codes for pictures. Face pictures are QMovie players
 * kept one per name, whose current frame is stored as a document image resource and refreshed on
 * every frame change.
 */
#include "hall/chat/ui/chat_output.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QMovie>
#include <QRegularExpression>
#include <QScrollBar>

#include "hall/chat/logic/face_codes.h"

namespace hall::chat {

namespace {

QColor ColourOf(ColorRef c) {
    const Rgb rgb = RgbOf(c);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// A twips size of zero or less leaves the font size unset, so the piece keeps the view's default
// size.
QTextCharFormat FormatOf(const TextPiece& piece) {
    QTextCharFormat format;
    format.setForeground(ColourOf(piece.colour));
    if (piece.twips > 0) format.setFontPointSize(PointsOfTwips(piece.twips));
    return format;
}

void SetBackground(QAbstractScrollArea* area) {
    QPalette p = area->palette();
    p.setColor(QPalette::Base, ColourOf(kOutputBackground));
    area->setPalette(p);
}

// Web addresses in chat text.
const QRegularExpression& LinkPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:https?://|ftp://|www\.)[^\s<>"'，。！？【】]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Inserts text with its web addresses as links.
void InsertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
    qsizetype from = 0;
    auto matches = LinkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        cursor.insertText(text.mid(from, match.capturedStart() - from), format);
        QString href = match.captured();
        // Only the link target gains the scheme; the inserted text keeps what was typed.
        if (href.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            href.prepend(QStringLiteral("http://"));
        QTextCharFormat link = format;
        link.setAnchor(true);
        link.setAnchorHref(href);
        link.setFontUnderline(true);
        cursor.insertText(match.captured(), link);
        from = match.capturedEnd();
    }
    cursor.insertText(text.mid(from), format);
}

// A cursor at the end, in a new block unless the document is still empty.
QTextCursor NewLine(QTextDocument* document) {
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // The first line goes into the document's initial empty block, so the view never starts with a
    // blank line.
    if (!document->isEmpty()) cursor.insertBlock();
    return cursor;
}

void ScrollToEnd(QAbstractScrollArea* area) {
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

// Every copy of one face in the document names the same "face:" resource, so one updated image
// serves them all.
QUrl FaceUrl(const QString& name) { return QUrl(QStringLiteral("face:") + name); }

}  // namespace

ChatOutput::ChatOutput(LinkOpener opener, QWidget* parent)
    : QPlainTextEdit(parent), opener_(std::move(opener)) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Link activation is left out of the flags; clicks on addresses are handled in
    // mouseReleaseEvent instead.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Each appended line is one block, so past this count the oldest lines are dropped from the
    // top.
    setMaximumBlockCount(kChatHistoryLines);
    // Without tracking, the viewport sends move events only while a button is held, and the
    // pointer shape could not follow links.
    viewport()->setMouseTracking(true);
    SetBackground(this);
}

void ChatOutput::appendLine(const StyledLine& line) {
    QTextCursor cursor = NewLine(document());
    for (const TextPiece& piece : line) InsertText(cursor, piece.text, FormatOf(piece));
    ScrollToEnd(this);
}

void ChatOutput::mouseMoveEvent(QMouseEvent* event) {
    // The base handler runs first so that drag selection keeps working.
    QPlainTextEdit::mouseMoveEvent(event);
    const bool overLink = !anchorAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void ChatOutput::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QString href = anchorAt(event->position().toPoint());
    if (href.isEmpty() || textCursor().hasSelection()) return;  // a drag selects text
    if (opener_) opener_(href);
}

PrivateChatOutput::PrivateChatOutput(QString facesFolder, LinkOpener opener, QWidget* parent)
    : QTextBrowser(parent), facesFolder_(std::move(facesFolder)), opener_(std::move(opener)) {
    // With both off, the browser does not follow the link itself; anchorClicked still fires and
    // the opener alone decides what happens.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    SetBackground(this);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (opener_) opener_(url.toString());
    });
}

void PrivateChatOutput::appendLine(const StyledLine& line, int memberLevel) {
    QTextCursor cursor = NewLine(document());
    // With an empty faces folder, no picture counts as existing.
    const auto exists = [this](const QString& name) {
        return !facesFolder_.isEmpty() &&
               QFileInfo::exists(facesFolder_ + name + QStringLiteral(".gif"));
    };
    for (const TextPiece& piece : line) {
        const QTextCharFormat format = FormatOf(piece);
        for (const FaceSegment& segment : RenderFaceCodes(piece.text, memberLevel, exists)) {
            // A segment with no picture name is text; any other segment is shown as that face's
            // picture.
            if (segment.pictureName.isEmpty()) {
                InsertText(cursor, segment.text, format);
            } else {
                insertFace(cursor, segment.pictureName);
            }
        }
    }
    ScrollToEnd(this);
}

void PrivateChatOutput::insertFace(QTextCursor& cursor, const QString& name) {
    // operator[] adds an empty entry for a new name, and the reference lets the new player be
    // stored in place.
    QMovie*& movie = faces_[name];
    if (!movie) {
        // The player is a child of this widget, so it is deleted along with it.
        movie = new QMovie(facesFolder_ + name + QStringLiteral(".gif"), QByteArray(), this);
        movie->setCacheMode(QMovie::CacheAll);
        connect(movie, &QMovie::frameChanged, this, [this, name] { faceFrameChanged(name); });
        movie->start();
    }
    // The current frame is registered before the image is inserted, so the picture can show at
    // once.
    document()->addResource(QTextDocument::ImageResource, FaceUrl(name), movie->currentPixmap());
    QTextImageFormat image;
    image.setName(FaceUrl(name).toString());
    cursor.insertImage(image);
}

void PrivateChatOutput::faceFrameChanged(const QString& name) {
    QMovie* movie = faces_.value(name);
    if (!movie) return;
    document()->addResource(QTextDocument::ImageResource, FaceUrl(name), movie->currentPixmap());
    // Same size every frame: a repaint shows the new picture without a new layout.
    viewport()->update();
}

}  // namespace hall::chat
