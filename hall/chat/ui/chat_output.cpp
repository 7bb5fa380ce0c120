#include "hall/chat/ui/chat_output.h"

#include <QFileInfo>
#include <QMovie>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>

#include "hall/chat/logic/face_codes.h"

namespace hall::chat {

namespace {

QColor ColourOf(ColorRef c) {
    const Rgb rgb = RgbOf(c);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Web addresses in chat text.
const QRegularExpression& LinkPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:https?://|ftp://|www\.)[^\s<>"'，。！？【】]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QUrl FaceUrl(const QString& name) { return QUrl(QStringLiteral("face:") + name); }

}  // namespace

ChatOutput::ChatOutput(LinkOpener opener, QWidget* parent)
    : QTextBrowser(parent), opener_(std::move(opener)) {
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    document()->setMaximumBlockCount(kChatHistoryLines);
    QPalette p = palette();
    p.setColor(QPalette::Base, ColourOf(kOutputBackground));
    setPalette(p);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (opener_) opener_(url.toString());
    });
}

void ChatOutput::appendLine(const StyledLine& line, int memberLevel) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // The first line goes into the empty first block; every later one starts its own.
    if (!document()->isEmpty()) cursor.insertBlock();
    for (const TextPiece& piece : line) insertPiece(cursor, piece, memberLevel);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ChatOutput::insertPiece(QTextCursor& cursor, const TextPiece& piece, int memberLevel) {
    QTextCharFormat format;
    format.setForeground(ColourOf(piece.colour));
    if (piece.twips > 0) format.setFontPointSize(PointsOfTwips(piece.twips));
    if (facesFolder_.isEmpty()) return insertText(cursor, piece.text, format);
    const auto exists = [this](const QString& name) {
        return QFileInfo::exists(facesFolder_ + name + QStringLiteral(".gif"));
    };
    for (const FaceSegment& segment : RenderFaceCodes(piece.text, memberLevel, exists)) {
        if (segment.pictureName.isEmpty()) {
            insertText(cursor, segment.text, format);
        } else {
            insertFace(cursor, segment.pictureName);
        }
    }
}

void ChatOutput::insertText(QTextCursor& cursor, const QString& text,
                            const QTextCharFormat& format) {
    qsizetype from = 0;
    auto matches = LinkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        cursor.insertText(text.mid(from, match.capturedStart() - from), format);
        QString href = match.captured();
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

void ChatOutput::insertFace(QTextCursor& cursor, const QString& name) {
    QMovie*& movie = faces_[name];
    if (!movie) {
        movie = new QMovie(facesFolder_ + name + QStringLiteral(".gif"), QByteArray(), this);
        movie->setCacheMode(QMovie::CacheAll);
        connect(movie, &QMovie::frameChanged, this, [this, name] { faceFrameChanged(name); });
        movie->start();
    }
    document()->addResource(QTextDocument::ImageResource, FaceUrl(name), movie->currentPixmap());
    QTextImageFormat image;
    image.setName(FaceUrl(name).toString());
    cursor.insertImage(image);
}

void ChatOutput::faceFrameChanged(const QString& name) {
    QMovie* movie = faces_.value(name);
    if (!movie) return;
    document()->addResource(QTextDocument::ImageResource, FaceUrl(name), movie->currentPixmap());
    // Same size every frame: a repaint shows the new picture without a new layout.
    viewport()->update();
}

}  // namespace hall::chat
