/*
 * Builds the room toolbar as a fixed-height row of eight buttons described in one table, then a
 * stretch that keeps them packed to the left. Each button's click is forwarded to the table
 * entry's signal through a pointer to member, so the toolbar holds no state and acts on nothing
 * itself. button() finds a button again by its caption.
 */
#include "hall/room/ui/room_toolbar.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace hall::room {

RoomToolbar::RoomToolbar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("roomToolbar"));
    setAccessibleName(QStringLiteral("房间工具栏"));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    // Order, object name, caption and signal stay together here; a new button needs one entry and
    // one signal.
    const struct {
        const char* objectName;
        QString text;
        void (RoomToolbar::*signal)();
    } buttons[] = {
        {"settingsButton", QStringLiteral("设置"), &RoomToolbar::settingsClicked},
        {"rulesButton", QStringLiteral("规则"), &RoomToolbar::rulesClicked},
        {"suggestButton", QStringLiteral("投拆"), &RoomToolbar::suggestClicked},
        {"exchangeButton", QStringLiteral("兑换"), &RoomToolbar::exchangeClicked},
        {"findUserButton", QStringLiteral("找人"), &RoomToolbar::findUserClicked},
        {"findSeatButton", QStringLiteral("找座"), &RoomToolbar::findSeatClicked},
        {"loudspeakerButton", QStringLiteral("小喇叭"), &RoomToolbar::loudspeakerClicked},
        {"blessingButton", QStringLiteral("祝福"), &RoomToolbar::blessingClicked},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.text, this);
        button->setObjectName(QString::fromLatin1(b.objectName));
        button->setAccessibleName(b.text);
        button->setFocusPolicy(Qt::StrongFocus);
        // With zero top and bottom margins, 23-pixel buttons fit the 25-pixel strip.
        button->setFixedHeight(kHeight - 2);
        connect(button, &QPushButton::clicked, this, b.signal);
        row->addWidget(button);
    }
    row->addStretch();
}

QPushButton* RoomToolbar::button(const QString& text) const {
    // The match is on the exact caption and returns the first in findChildren order.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace hall::room
