#pragma once
// One of the pane's two lists: a full-row, single-selection table without grid over a sorted
// user-list model, in the list's colours, whose header clicks sort the proxy and whose context
// menu (right button, the menu key or Shift+F10) is asked for the selected row.
#include <QTableView>

namespace hall::room {

class UserListSortProxy;

class UserListTableView : public QTableView {
    Q_OBJECT
  public:
    UserListTableView(UserListSortProxy& rows, const QString& accessibleName,
                      QWidget* parent = nullptr);

    // The proxy row selected, -1 when none.
    int selectedRow() const;

  signals:
    void menuRequested(int row, const QPoint& globalPos);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The menu key and Shift+F10 open the menu on the selected row.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void requestMenuFromKeyboard();
    void applyColumns();

    UserListSortProxy& rows_;
};

}  // namespace hall::room
