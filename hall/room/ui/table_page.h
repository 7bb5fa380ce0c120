#pragma once
// The room's tables: a scrolling grid of 150 x 150 cells drawn from the room model. Clicks and
// the keyboard (arrows choose a seat, Enter sits, the menu key opens the seat menu) go to the
// room controller through RoomActions; the seat menu itself is the user menu's, asked for with
// seatMenuRequested. The page also carries the ready button, the seat search's highlight and the
// waiting window of match rooms.
#include <QAbstractScrollArea>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>

#include "hall/room/logic/find_seat.h"
#include "hall/room/logic/room_ports.h"
#include "hall/room/logic/seat_hit.h"
#include "hall/room/logic/table_grid.h"
#include "hall/room/logic/table_layout.h"
#include "hall/shell/ui/notice_dialog.h"

class QPushButton;
class QTimer;

namespace hall::room {

class TableCellPainter;
class TablePictures;
class TablePageWaiting;

struct TablePageConfig {
    QString pictureFolder;  // where the "TabBack\..." paths start: the working folder
    QString tablePosPath;   // the layout file beside the program
    QString webBase;        // the centre's web server, for the silver notice's link
    // The game record's seats per table (0 when the game is unknown).
    std::function<int(int game)> seatsPerTable;
    SeatRules::Clock clock;  // milliseconds; empty = a steady clock
    // Message boxes and notices; empty = the hall's boxes. Tests answer them here.
    std::function<void(const QString& text)> messageBox;
    NoticeHooks notices;
};

class TablePage : public QAbstractScrollArea, public TablesView {
    Q_OBJECT
  public:
    TablePage(const RoomModel& model, RoomActions& actions, TablePageConfig config,
              QWidget* parent = nullptr);
    ~TablePage() override;

    // TablesView
    void roomOpened() override;
    void redrawTable(int table) override;
    void redrawAll() override;
    void showReadyButton(int table) override;
    void hideReadyButton() override;
    void setWaitingShown(bool shown) override;

    // The toolbar's seat search: a refusal box, or the highlight that ends in a seat request.
    void findSeat();

    // Draws the part `area` of the page (viewport coordinates), as a paint event does.
    void paintArea(QPainter& painter, const QRect& area);

    const TableGrid& grid() const { return grid_; }
    const TableLayout& layout() const { return layout_; }
    const FindSeatAnimation& seatSearch() const { return animation_; }
    int focusedTable() const { return focusTable_; }
    int focusedSeat() const { return focusSeat_; }
    // Moves the keyboard's seat marker, scrolling its cell onto the page unless told not to.
    void setSeatFocus(int table, int seat, bool scrollToIt = true);
    QPushButton* readyButton() const { return ready_; }
    QWidget* waitingWindow() const;

  signals:
    // Right click (or the menu key) on an occupied seat: the user menu for `occupant` at
    // `globalPos`.
    void seatMenuRequested(int32_t occupant, QPoint globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void rebuildGrid();
    void syncScrollBar();
    void layoutCells();
    void scrollBy(ScrollStep step);
    void moveFocus(int key);
    void keepFocusOnPage();
    void announceFocus();
    void openSeatMenu(int table, int seat, const QPoint& globalPos);
    void carryOut(SeatOutcome outcome, int table, int seat);
    void onSearchTick();
    QRect seatFaceOnPage(int table, int seat) const;
    QRect highlightRect() const;
    int ownTableIndex() const;

    const RoomModel& model_;
    RoomActions& actions_;
    TablePageConfig config_;
    TableLayout layout_;
    TableGrid grid_;
    SeatRules rules_;
    FindSeatAnimation animation_;
    std::unique_ptr<TablePictures> pictures_;
    std::unique_ptr<TableCellPainter> painter_;
    QPushButton* ready_ = nullptr;         // child of the viewport
    TablePageWaiting* waiting_ = nullptr;  // child of the viewport
    QTimer* searchTimer_ = nullptr;
    int readyTable_ = -1;
    int focusTable_ = 0, focusSeat_ = 0;
    int wheelRest_ = 0;  // wheel movement not yet turned into a step
};

}  // namespace hall::room
