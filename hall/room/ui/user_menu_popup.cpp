/*
 * Turns a menu described as data into a QMenu, runs it modally, and carries out the chosen item.
 * Each action stores its item id, which is looked up again in the layout after exec returns. The
 * layout's own flags, not the widget, decide whether the choice counts. ShowUserMenu chains
 * ExecUserMenu and RunUserMenuItem.
 */
#include "hall/room/ui/user_menu_popup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

namespace hall::room {

QMenu* CreateUserMenu(const UserMenuLayout& menuLayout, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAccessibleName(QStringLiteral("用户菜单"));
    for (const UserMenuItem& item : menuLayout.items) {
        if (item.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.text);
        // The id is the only link back from the QAction to the layout item.
        action->setData(item.id);
        action->setEnabled(!item.grayed);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    return menu;
}

const UserMenuItem* ExecUserMenu(const UserMenuLayout& menuLayout, const QPoint& globalPos,
                                 QWidget* parent) {
    // The window may go away while the menu is open (the room closes): it then takes the menu
    // with it, and nothing is chosen.
    QPointer<QMenu> menu = CreateUserMenu(menuLayout, parent);
    const QAction* chosen = menu->exec(globalPos);
    // A QPointer becomes null if the parent's destruction deleted the menu during exec, and the
    // chosen action must not be touched then.
    if (!menu) return nullptr;
    // A dismissed menu is mapped to the separator id, so both cases take the same "nothing chosen"
    // path.
    const int id = chosen ? chosen->data().toInt() : menu_id::kSeparator;
    delete menu;
    if (id == menu_id::kSeparator) return nullptr;
    const UserMenuItem* item = menuLayout.item(id);
    // Items with neither a command nor name-copying are information lines, and choosing one does
    // nothing.
    if (!item || item->grayed || (!item->command && !item->copiesName)) return nullptr;
    return item;
}

void RunUserMenuItem(const UserMenuLayout& menuLayout, const UserMenuItem& item,
                     RoomActions& actions) {
    // This check is repeated for callers that run an item without going through ExecUserMenu.
    if (item.grayed) return;
    if (item.copiesName) {
        QGuiApplication::clipboard()->setText(menuLayout.name);
        return;
    }
    // Name-copying takes precedence, so an item with both flags only copies.
    if (item.command) actions.userCommand(*item.command, menuLayout.userNumber);
}

void ShowUserMenu(const UserMenuLayout& menuLayout, const QPoint& globalPos, QWidget* parent,
                  RoomActions& actions) {
    if (const UserMenuItem* item = ExecUserMenu(menuLayout, globalPos, parent))
        RunUserMenuItem(menuLayout, *item, actions);
}

}  // namespace hall::room
