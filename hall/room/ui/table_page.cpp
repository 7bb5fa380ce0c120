/*
 * Implements the table page as a scroll area whose viewport is painted by hand. A TableGrid turns
 * the vertical scroll into visible cells, the TableLayout gives the face and seat rectangles
 * inside a cell, and TableCellPainter draws each visible cell from the room model. Mouse and key
 * input resolve to a table and seat, pass through SeatRules, and the resulting SeatOutcome becomes
 * a RoomActions call, a message box or a notice. After every resize, scroll or focus move the
 * steps run in one order: change the grid, sync the scroll bar, place the child widgets, repaint.
 * The seat search is a chain of single-shot timer ticks driving FindSeatAnimation until it asks to
 * sit.
 */
#include "hall/room/ui/table_page.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "hall/room/ui/table_cell_painter.h"
#include "hall/room/ui/table_page_waiting.h"
#include "hall/room/ui/table_pictures.h"
#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/message_box.h"

namespace hall::room {
namespace {

const QColor kPageBackground(0x0A, 0x47, 0x42);  // COLORREF 0x42470A
const QColor kFocusMarker(255, 220, 40);
// One page step per 120 units of angleDelta, the usual size of one wheel notch.
constexpr int kWheelNotch = 120;
// Added on each side of the searched table's cell when repainting for the seat search, because the
// highlight square is centred on a face and can reach outside the cell.
constexpr int kSearchAreaMargin = 50;

// Default SeatRules clock: milliseconds since this call, read from a shared QElapsedTimer that the
// returned lambda keeps alive.
SeatRules::Clock SteadyClock() {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

}  // namespace

// Member order matters here: config_ is built before rules_ reads its clock, and pictures_ before
// painter_ dereferences it. painter_ holds references to layout_ and *pictures_, so layout_ is
// later assigned in place and never replaced by a new object.
TablePage::TablePage(const RoomModel& model, RoomActions& actions, TablePageConfig config,
                     QWidget* parent)
    : QAbstractScrollArea(parent),
      model_(model),
      actions_(actions),
      config_(std::move(config)),
      rules_(model, config_.clock ? config_.clock : SteadyClock()),
      pictures_(std::make_unique<TablePictures>(config_.pictureFolder)),
      painter_(std::make_unique<TableCellPainter>(model_, layout_, *pictures_)),
      searchTimer_(new QTimer(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("游戏桌"));
    // Only vertical scrolling; single and page steps of kCellSize make the bar's own arrows and
    // track clicks move whole rows.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(kCellSize);
    verticalScrollBar()->setPageStep(kCellSize);
    verticalScrollBar()->setAccessibleName(QStringLiteral("游戏桌滚动条"));
    // Mouse tracking makes mouseMoveEvent arrive without a pressed button, for the cursor change
    // over seats.
    viewport()->setMouseTracking(true);
    // paintArea fills every dirty area with the background first, so Qt need not erase the
    // viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    // A child of the viewport, so its geometry is in the same coordinates as grid_.cellRect;
    // layoutCells places it.
    ready_ = new QPushButton(QStringLiteral("开始"), viewport());
    ready_->setAccessibleName(QStringLiteral("开始"));
    QFont font = ready_->font();
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    ready_->setFont(font);
    ready_->hide();
    connect(ready_, &QPushButton::clicked, this, [this] { actions_.readyPressed(); });

    waiting_ = new TablePageWaiting(viewport());
    waiting_->hide();

    searchTimer_->setSingleShot(true);
    connect(searchTimer_, &QTimer::timeout, this, &TablePage::onSearchTick);
    // Called last because it stops searchTimer_ and lays out ready_ and waiting_, which must exist
    // by then.
    roomOpened();
}

TablePage::~TablePage() = default;

QWidget* TablePage::waitingWindow() const { return waiting_; }

void TablePage::roomOpened() {
    // An empty seatsPerTable hook gives a layout for 0 seats.
    const int seats = config_.seatsPerTable ? config_.seatsPerTable(model_.identity.game) : 0;
    layout_ = LoadLayout(config_.tablePosPath, seats);
    rules_.reset();
    animation_.reset();
    searchTimer_->stop();
    // A new room starts with the focus on table 0 seat 0.
    focusTable_ = focusSeat_ = 0;
    rebuildGrid();
    // rebuildGrid carries the old scroll over, so the top is set explicitly afterwards.
    grid_.setScroll(0);
    syncScrollBar();
    layoutCells();
    announceFocus();
    viewport()->update();
}

void TablePage::redrawTable(int table) {
    // Repaints only the cell's rectangle, and nothing when the cell is off the page.
    if (grid_.cellVisible(table)) viewport()->update(grid_.cellRect(table));
}

void TablePage::redrawAll() {
    layoutCells();
    viewport()->update();
}

void TablePage::showReadyButton(int table) {
    if (!model_.validTable(table)) return;
    // Remembered so layoutCells can still place the button while the user has no own table.
    readyTable_ = table;
    layoutCells();
    ready_->show();
    ready_->raise();
}

void TablePage::hideReadyButton() {
    readyTable_ = -1;
    ready_->hide();
}

void TablePage::setWaitingShown(bool shown) {
    layoutCells();
    waiting_->setVisible(shown);
    if (shown) waiting_->raise();
}

void TablePage::rebuildGrid() {
    const int scroll = grid_.scroll();
    // The grid depends on the viewport size and the table count; the old scroll is copied into the
    // new grid.
    grid_ = TableGrid(viewport()->width(), viewport()->height(), int(model_.tables.size()));
    grid_.setScroll(scroll);
}

void TablePage::syncScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    // Setting range and value would otherwise emit valueChanged and come back through
    // scrollContentsBy; here grid_ already holds the scroll and the bar only follows it.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, grid_.maxScroll());
    bar->setValue(grid_.scroll());
}

// The ready button over the own table's cell, the waiting window in the middle.
void TablePage::layoutCells() {
    const int own = ownTableIndex();
    // The own table wins over readyTable_; when neither is valid the button keeps its last
    // geometry.
    const int table = own >= 0 ? own : readyTable_;
    if (model_.validTable(table))
        ready_->setGeometry(kReadyButtonInCell.translated(grid_.cellRect(table).topLeft()));
    // The waiting window keeps its size hint and stays centred in the viewport whatever the
    // scroll.
    QRect box(QPoint(), waiting_->sizeHint());
    box.moveCenter(viewport()->rect().center());
    waiting_->setGeometry(box);
}

int TablePage::ownTableIndex() const {
    const TableRecord* own = model_.ownTable();
    // The index is a pointer difference, so ownTable must point into model_.tables.
    return own ? int(own - model_.tables.data()) : -1;
}

void TablePage::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    paintArea(painter, event->rect());
}

void TablePage::paintArea(QPainter& painter, const QRect& area) {
    painter.fillRect(area, kPageBackground);
    // Match rooms show only the background; their waiting window is a separate widget.
    if (IsMatchKind(model_.identity.kind)) return;
    // In server-seated rooms own is -1, which matches no table, so no cell gets the frame.
    const int own = IsServerSeatedKind(model_.identity.kind) ? -1 : ownTableIndex();
    // Only cells on the page are visited, and only those touching the dirty area are drawn.
    for (int t = grid_.firstVisibleTable(); t <= grid_.lastVisibleTable(); ++t) {
        const QRect cell = grid_.cellRect(t);
        if (cell.intersects(area))
            painter_->paint(painter, cell, model_.tables[size_t(t)], t == own);
    }
    if (animation_.highlightVisible()) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        // Shrunk at right and bottom because a one-pixel outline of a QRect covers one pixel past
        // those edges.
        painter.drawRect(highlightRect().adjusted(0, 0, -1, -1));
    }
    // The keyboard marker shows only while the page has focus; the focus events repaint the whole
    // viewport for it.
    if (hasFocus() && model_.validSeat(focusTable_, focusSeat_) && grid_.cellVisible(focusTable_)) {
        painter.setPen(QPen(kFocusMarker, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Dashed frame three pixels outside the face; setSeatFocus repaints four pixels around the
        // face to cover it.
        painter.drawRect(seatFaceOnPage(focusTable_, focusSeat_).adjusted(-3, -3, 2, 2));
    }
}

QRect TablePage::seatFaceOnPage(int table, int seat) const {
    // The face rectangle from the layout, moved to the cell's place on the page; callers make sure
    // the seat is valid first.
    return layout_.faces[size_t(seat)].translated(grid_.cellRect(table).topLeft());
}

QRect TablePage::highlightRect() const {
    // The highlight square's side comes from the animation's current size.
    const int e = animation_.size();
    QRect square(0, 0, e, e);
    square.moveCenter(seatFaceOnPage(animation_.table(), animation_.seat()).center());
    // Keeps the square from starting left of or above the viewport: a 60-pixel square centred at x
    // 20 gets its left edge at -9 and is moved to 0, keeping its width.
    square.moveTo(std::max(0, square.left()), std::max(0, square.top()));
    return square;
}

void TablePage::resizeEvent(QResizeEvent* event) {
    // The grid is rebuilt for the new viewport size, then the bar range and the child widgets
    // follow.
    QAbstractScrollArea::resizeEvent(event);
    rebuildGrid();
    syncScrollBar();
    layoutCells();
}

// Reached when the bar's value changes from the user; dx and dy are ignored because the whole
// viewport is redrawn from the grid's new scroll.
void TablePage::scrollContentsBy(int, int) {
    grid_.setScroll(verticalScrollBar()->value());
    layoutCells();
    viewport()->update();
}

void TablePage::scrollBy(ScrollStep step) {
    // The grid moves first and the bar is then set from it.
    grid_.step(step);
    syncScrollBar();
    layoutCells();
    viewport()->update();
}

void TablePage::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int table = grid_.tableAt(at);
    // Clicks between or past the cells give no valid table and are ignored.
    if (!model_.validTable(table)) return;
    const QPoint inCell = at - grid_.cellRect(table).topLeft();
    if (event->button() == Qt::LeftButton) {
        // Left click: the focus moves to the clicked seat before the rules decide what the click
        // does.
        const int seat = layout_.seatAt(inCell);
        if (seat < 0) return;
        setSeatFocus(table, seat);
        carryOut(rules_.click(table, seat), table, seat);
    } else if (event->button() == Qt::RightButton) {
        // Right click tests every face directly instead of seatAt; the first face under the
        // pointer with an occupied seat opens the menu.
        for (int seat = 0; seat < layout_.seatCount; ++seat) {
            if (layout_.faces[size_t(seat)].contains(inCell) &&
                model_.tables[size_t(table)].seats[size_t(seat)].occupied()) {
                openSeatMenu(table, seat, event->globalPosition().toPoint());
                return;
            }
        }
    }
}

void TablePage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int table = grid_.tableAt(at);
    const bool onSeat =
        model_.validTable(table) && layout_.seatAt(at - grid_.cellRect(table).topLeft()) >= 0;
    // Pointing hand only over a seat that seatAt accepts.
    viewport()->setCursor(onSeat ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TablePage::wheelEvent(QWheelEvent* event) {
    // Deltas add up across events so that small high-resolution steps still scroll once per notch:
    // three events of 40 give one page up and leave 0; a remainder under 120 waits for the next
    // event.
    wheelRest_ += event->angleDelta().y();
    while (wheelRest_ >= kWheelNotch) {
        wheelRest_ -= kWheelNotch;
        scrollBy(ScrollStep::kPageUp);
    }
    while (wheelRest_ <= -kWheelNotch) {
        wheelRest_ += kWheelNotch;
        scrollBy(ScrollStep::kPageDown);
    }
    // After scrolling, the keyboard focus is pulled onto a row that is on the page.
    keepFocusOnPage();
    event->accept();
}

void TablePage::keyPressEvent(QKeyEvent* event) {
    // Worked out before the switch; Menu and Shift+F10 have no case there, so they fall through to
    // the check below it.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() & Qt::ShiftModifier);
    switch (event->key()) {
        case Qt::Key_PageUp:
            scrollBy(ScrollStep::kPageUp);
            keepFocusOnPage();
            return;
        case Qt::Key_PageDown:
            scrollBy(ScrollStep::kPageDown);
            keepFocusOnPage();
            return;
        case Qt::Key_Home:
            scrollBy(ScrollStep::kTop);
            keepFocusOnPage();
            return;
        case Qt::Key_End:
            scrollBy(ScrollStep::kBottom);
            keepFocusOnPage();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            moveFocus(event->key());
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Enter and Space act like a left click on the focused seat.
            if (model_.validSeat(focusTable_, focusSeat_))
                carryOut(rules_.click(focusTable_, focusSeat_), focusTable_, focusSeat_);
            return;
        default:
            break;
    }
    if (menuKey && model_.validSeat(focusTable_, focusSeat_)) {
        const QRect face = seatFaceOnPage(focusTable_, focusSeat_);
        openSeatMenu(focusTable_, focusSeat_, viewport()->mapToGlobal(face.center()));
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Left and Right walk the seats and run on into the neighbouring tables; Up and Down go to the
// same seat one row up or down (scrolling with it), or scroll a row at the grid's ends.
void TablePage::moveFocus(int key) {
    // At least 1, so seats - 1 is a valid seat even when the layout has no clickable seats.
    const int seats = std::max(1, layout_.clickableSeats());
    const int tables = int(model_.tables.size());
    if (tables == 0) return;
    int table = focusTable_, seat = focusSeat_;
    switch (key) {
        case Qt::Key_Left:
            // Left from seat 0 goes to the last clickable seat of the previous table; on table 0
            // it stops.
            if (--seat < 0) {
                if (table == 0) return;
                --table;
                seat = seats - 1;
            }
            break;
        case Qt::Key_Right:
            // Right past the last clickable seat goes to seat 0 of the next table; on the last
            // table it stops.
            if (++seat >= seats) {
                if (table + 1 >= tables) return;
                ++table;
                seat = 0;
            }
            break;
        case Qt::Key_Up:
            // Up in the first row has no table above, so the page scrolls a line instead: with 4
            // columns, table 2 gives 2 - 4 < 0.
            if (table - grid_.columns() < 0) return scrollBy(ScrollStep::kLineUp);
            table -= grid_.columns();
            break;
        default:
            // Down also scrolls instead when the same column has no table in the next row.
            if (table + grid_.columns() >= tables) return scrollBy(ScrollStep::kLineDown);
            table += grid_.columns();
            break;
    }
    setSeatFocus(table, seat);
}

void TablePage::setSeatFocus(int table, int seat, bool scrollToIt) {
    // An invalid target leaves the focus unchanged.
    if (!model_.validSeat(table, seat)) return;
    // The old marker's area is taken before the focus changes, so it can be cleared after.
    const QRect before = seatFaceOnPage(focusTable_, focusSeat_).adjusted(-4, -4, 4, 4);
    focusTable_ = table;
    focusSeat_ = seat;
    const int scroll = grid_.scroll();
    if (scrollToIt) grid_.scrollIntoView(table);
    // A scroll needs the full repaint and new child positions; otherwise only the old and new
    // marker areas are repainted.
    if (grid_.scroll() != scroll) {
        syncScrollBar();
        layoutCells();
        viewport()->update();
    } else {
        viewport()->update(before);
        viewport()->update(seatFaceOnPage(table, seat).adjusted(-4, -4, 4, 4));
    }
    announceFocus();
}

// After a page scroll the focus moves onto a whole row of the page, in the same column where it
// can, without scrolling again.
void TablePage::keepFocusOnPage() {
    const int tables = int(model_.tables.size());
    if (tables == 0) return;
    const int scroll = grid_.scroll();
    // firstRow is the first row whose top is on the page, lastRow the last whose bottom is. If
    // kCellSize is 150, a scroll of 200 and a viewport 500 high give firstRow (200 + 149) / 150 =
    // 2 and lastRow 700 / 150 - 1 = 3.
    const int firstRow = (scroll + kCellSize - 1) / kCellSize;
    const int lastRow = std::max(firstRow, (scroll + viewport()->height()) / kCellSize - 1);
    const int row = std::clamp(grid_.rowOf(focusTable_), firstRow, lastRow);
    // A focus already on a whole visible row stays put.
    if (row == grid_.rowOf(focusTable_)) return;
    // The same column in the new row, capped at the last table when that row is short.
    const int table = std::min(tables - 1, row * grid_.columns() + grid_.columnOf(focusTable_));
    // The seat is kept unless the layout has fewer clickable seats; false stops a second scroll.
    setSeatFocus(table, std::min(focusSeat_, std::max(0, layout_.clickableSeats() - 1)), false);
}

void TablePage::announceFocus() {
    QString text;
    if (model_.validSeat(focusTable_, focusSeat_)) {
        const SeatRecord& seat = model_.tables[size_t(focusTable_)].seats[size_t(focusSeat_)];
        // 1-based table and seat numbers with the occupant's nickname or the free-seat text; empty
        // when the focus is invalid.
        text =
            QStringLiteral("第%1桌，%2号座位，").arg(focusTable_ + 1).arg(focusSeat_ + 1) +
            (seat.occupied() ? QStringLiteral("玩家：") + seat.nickname : QStringLiteral("空座位"));
    }
    // Unchanged text sends no event, so assistive tools do not announce it again.
    if (text == accessibleDescription()) return;
    setAccessibleDescription(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TablePage::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The whole viewport is repainted because the marker depends on having focus.
    announceFocus();
    viewport()->update();
}

void TablePage::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TablePage::openSeatMenu(int table, int seat, const QPoint& globalPos) {
    // No seat menu in server-seated rooms, and none for a free seat; the signal carries the
    // occupant's number.
    if (IsServerSeatedKind(model_.identity.kind) || !model_.validSeat(table, seat)) return;
    const SeatRecord& record = model_.tables[size_t(table)].seats[size_t(seat)];
    if (!record.occupied()) return;
    emit seatMenuRequested(record.occupantNumber(), globalPos);
}

void TablePage::carryOut(SeatOutcome outcome, int table, int seat) {
    switch (outcome) {
        case SeatOutcome::kNothing:
            return;
        case SeatOutcome::kSeatClick:
            actions_.seatClicked(table, seat);
            return;
        case SeatOutcome::kOwnSeatClick:
            actions_.ownSeatClicked(table, seat);
            return;
        case SeatOutcome::kGameStarted:
            // The config hook, when set, replaces the hall's message box.
            if (config_.messageBox)
                config_.messageBox(kGameStartedText);
            else
                ShowMessageBox(this, HallTitle(), kGameStartedText, MessageIcon::None);
            return;
        case SeatOutcome::kNoSilver: {
            NoticeOptions notice;
            notice.text = kNoSilverText;
            // The notice links to webBase plus kNoSilverPage, has a cancel button and counts down.
            notice.link = config_.webBase + kNoSilverPage;
            notice.cancel = true;
            notice.countdownSeconds = kNoSilverCountdownSeconds;
            NoticeDialog::Ask(this, notice, config_.notices);
            return;
        }
    }
}

void TablePage::findSeat() {
    // The search starts from animation_.startTable() and covers layout_.seatCount seats per table.
    const SeatSearch search = FindSeat(model_, layout_.seatCount, animation_.startTable());
    const auto box = [this](const QString& text) {
        if (config_.messageBox)
            config_.messageBox(text);
        else
            ShowMessageBox(this, HallTitle(), text, MessageIcon::None);
    };
    switch (search.result) {
        // kNotHere ends the search without a box.
        case SeatSearch::Result::kNotHere:
            return;
        case SeatSearch::Result::kStandUpFirst:
            box(kStandUpFirstText);
            return;
        case SeatSearch::Result::kNoFreeSeat:
            box(kNoFreeSeatText);
            return;
        case SeatSearch::Result::kFound:
            break;
    }
    // A found seat is not taken yet: the highlight runs first and onSearchTick sends the request
    // when the animation says so.
    animation_.start(search.table, search.seat);
    grid_.scrollToRowOf(search.table);
    syncScrollBar();
    layoutCells();
    viewport()->update();
    searchTimer_->start(FindSeatAnimation::kFirstTickMs);
}

void TablePage::onSearchTick() {
    // Table, seat and repaint area are read before tick() runs, so the repaint and the sit use the
    // cell the highlight was on.
    const int table = animation_.table(), seat = animation_.seat();
    const QRect area = grid_.cellRect(table).adjusted(-kSearchAreaMargin, -kSearchAreaMargin,
                                                      kSearchAreaMargin, kSearchAreaMargin);
    const FindSeatAnimation::Tick tick = animation_.tick(int(model_.tables.size()));
    if (tick.redraw) viewport()->update(area);
    // The timer is re-armed only while the tick asks for another; otherwise the chain ends.
    if (tick.nextMs > 0) searchTimer_->start(tick.nextMs);
    if (tick.sit) {
        viewport()->update(area);
        // The sit request goes through the same rules and outcomes as a click.
        carryOut(rules_.sitHere(table, seat), table, seat);
    }
}

}  // namespace hall::room
