/*
 * Shows one record at a time from the records folder. The list's current row opens a file into a
 * ReplaySteps with a Playback over it, and the buttons, shortcuts and timer move that playback.
 * Every change ends in render(), which rebuilds all labels and button states from the current
 * position. Opening a file discards the previous ReplaySteps and Playback first; with no file open
 * both pointers are null and render() hides the seats.
 */
#include "games/replay/replay_window.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "games/replay/replay_texts.h"

namespace dice_replay {
namespace {

constexpr int kDefaultPlayIntervalMs = 900;

QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // The accessible name repeats the visible text, so screen readers announce each button by its
    // caption.
    button->setAccessibleName(text);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QLabel* Label(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAccessibleName(name);
    label->setWordWrap(true);
    return label;
}

QString Name(const dice_record::Player& player) { return QString::fromStdString(player.name); }

}  // namespace

ReplayWindow::ReplayWindow(std::filesystem::path recordsFolder, QWidget* parent)
    : QWidget(parent), folder_(std::move(recordsFolder)) {
    setWindowTitle(QStringLiteral("掷骰子复盘"));
    setAccessibleName(QStringLiteral("掷骰子复盘"));
    auto* layout = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setAccessibleName(QStringLiteral("复盘文件"));
    list_->setMinimumWidth(260);
    layout->addWidget(list_, 2);

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 3);
    heading_ = Label(QStringLiteral("对局"), this);
    right->addWidget(heading_);
    auto* grid = new QGridLayout;
    // One label per possible seat, two per grid row: seat index 2 goes to row 1, column 0.
    for (int i = 0; i < dice_record::kMaxPlayers; ++i) {
        auto* seat = Label(QStringLiteral("座位%1").arg(i + 1), this);
        seat->setFrameShape(QFrame::StyledPanel);
        seat->setMinimumHeight(40);
        seats_.push_back(seat);
        grid->addWidget(seat, i / 2, i % 2);
    }
    right->addLayout(grid);
    roll_ = Label(QStringLiteral("本步"), this);
    step_ = Label(QStringLiteral("步数"), this);
    result_ = Label(QStringLiteral("结果"), this);
    status_ = Label(QStringLiteral("状态"), this);
    for (QLabel* label : {roll_, step_, result_, status_}) right->addWidget(label);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    previous_ = Button(QStringLiteral("上一步"), this);
    next_ = Button(QStringLiteral("下一步"), this);
    play_ = Button(QStringLiteral("播放"), this);
    pause_ = Button(QStringLiteral("暂停"), this);
    for (QPushButton* button : {previous_, next_, play_, pause_}) buttons->addWidget(button);
    right->addLayout(buttons);
    setTabOrder(list_, previous_);
    setTabOrder(previous_, next_);
    setTabOrder(next_, play_);
    setTabOrder(play_, pause_);

    // Left and Right step wherever the focus is (the record list uses Up and Down); Space
    // plays or pauses unless a button has the focus (then it presses that button).
    auto* back = new QShortcut(QKeySequence(Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, &ReplayWindow::stepBack);
    auto* forward = new QShortcut(QKeySequence(Qt::Key_Right), this);
    connect(forward, &QShortcut::activated, this, &ReplayWindow::stepForward);
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(space, &QShortcut::activated, this, [this] {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->animateClick();
        else
            togglePlay();
    });

    timer_.setInterval(kDefaultPlayIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Stops the timer once Playback has stopped at the end, or when nothing is open, then
        // shows the new position.
        if (playback_) playback_->tick();
        if (!playback_ || !playback_->playing()) timer_.stop();
        render();
    });
    connect(previous_, &QPushButton::clicked, this, &ReplayWindow::stepBack);
    connect(next_, &QPushButton::clicked, this, &ReplayWindow::stepForward);
    connect(play_, &QPushButton::clicked, this, &ReplayWindow::play);
    connect(pause_, &QPushButton::clicked, this, &ReplayWindow::pause);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows match entries_ one to one; row -1, as after clear(), is ignored.
        if (row >= 0 && row < static_cast<int>(entries_.size()))
            open(entries_[static_cast<size_t>(row)].path);
    });
    resize(760, 420);
    reload();
}

void ReplayWindow::reload() {
    entries_ = ListRecords(folder_);
    // The blocker lasts the whole function, so neither clearing nor setCurrentRow(0) opens a file
    // through currentRowChanged; the first record is opened explicitly below.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const auto& entry : entries_) {
        // Every file is read once here just to build its list line, and read again when it is
        // opened.
        const auto read = dice_record::ReadFile(entry.path);
        list_->addItem(RecordLine(entry, read.record ? &*read.record : nullptr));
    }
    if (entries_.empty()) {
        // With no records, the game that was open is dropped and the hint replaces the status
        // text.
        steps_.reset();
        playback_.reset();
        status_->setText(kNoRecordsText);
        render();
        return;
    }
    list_->setCurrentRow(0);
    open(entries_.front().path);
}

bool ReplayWindow::open(const std::filesystem::path& file) {
    // The timer stops first so no tick lands on a half-replaced playback, and playback_ goes
    // before steps_ because Playback holds a reference into the ReplaySteps.
    timer_.stop();
    playback_.reset();
    steps_.reset();
    auto read = dice_record::ReadFile(file);
    if (!read.record) {
        status_->setText(ReadErrorText(read.error));
        render();
        return false;
    }
    // The record is moved into the new steps, which start at position 0.
    steps_ = std::make_unique<ReplaySteps>(std::move(*read.record));
    playback_ = std::make_unique<Playback>(*steps_);
    status_->clear();
    render();
    return true;
}

void ReplayWindow::stepForward() {
    // Stepping by hand pauses, so the timer cannot move on after the step.
    pause();
    if (steps_) steps_->next();
    render();
}

void ReplayWindow::stepBack() {
    pause();
    if (steps_) steps_->previous();
    render();
}

void ReplayWindow::play() {
    if (!playback_ || !playback_->play()) return;
    timer_.start();
    render();
}

void ReplayWindow::pause() {
    if (playback_) playback_->pause();
    timer_.stop();
    render();
}

void ReplayWindow::togglePlay() {
    if (playback_ && playback_->playing())
        pause();
    else
        play();
}

void ReplayWindow::render() {
    // Each render starts from scratch: buttons are set from the position, every label is cleared,
    // and labels are refilled only when a record is open.
    const bool open = steps_ != nullptr;
    const bool playing = playback_ && playback_->playing();
    previous_->setEnabled(open && !steps_->atStart());
    next_->setEnabled(open && !steps_->atEnd());
    // Play stays disabled for a record without rolls, matching the refusal in Playback::play.
    play_->setEnabled(open && steps_->rollCount() > 0 && !playing);
    pause_->setEnabled(playing);
    for (QLabel* seat : seats_) {
        seat->clear();
        seat->setVisible(open);
    }
    roll_->clear();
    step_->clear();
    result_->clear();
    heading_->clear();
    if (!open) return;
    const auto& record = steps_->record();
    heading_->setText(QStringLiteral("游戏%1  第%2桌  底注 %3 银子  %4")
                          .arg(record.gameNumber)
                          .arg(record.table + 1)
                          .arg(record.stake)
                          .arg(QDateTime::fromSecsSinceEpoch(record.started)
                                   .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    const auto views = steps_->seats();
    const int current = steps_->currentPlayer();
    // Both bounds apply, so players beyond the number of seat labels are not shown.
    for (size_t i = 0; i < views.size() && i < static_cast<size_t>(seats_.size()); ++i) {
        const auto& view = views[i];
        QString text =
            QStringLiteral("%1号座  %2").arg(view.player.seat + 1).arg(Name(view.player));
        if (view.latest)
            text += QStringLiteral("\n%1 + %2 = %3")
                        .arg(view.latest->dice[0])
                        .arg(view.latest->dice[1])
                        .arg(view.latest->total());
        QLabel* seat = seats_[static_cast<int>(i)];
        seat->setText(text);
        // Only the seat of the player who made the current roll is bold; at position 0
        // currentPlayer is -1 and no seat is.
        seat->setStyleSheet(static_cast<int>(i) == current ? QStringLiteral("font-weight: bold;")
                                                           : QString());
    }
    // Seats beyond the player count are hidden after all seats were made visible above.
    for (int i = static_cast<int>(views.size()); i < seats_.size(); ++i) seats_[i]->hide();
    // The roll line needs both a current roll and a matching player; a roll whose seat belongs to
    // no player shows nothing.
    if (const auto roll = steps_->currentRoll(); roll && current >= 0)
        roll_->setText(RollText(Name(record.players[static_cast<size_t>(current)]), *roll));
    step_->setText(StepText(steps_->position(), steps_->rollCount()));
    // Results appear at the last position; a record without rolls is at its end from the start, so
    // it shows them at once.
    if (steps_->resultShown()) {
        QStringList lines;
        for (size_t i = 0; i < record.players.size(); ++i)
            lines << ResultText(Name(record.players[i]), record.results[i]);
        result_->setText(lines.join(QLatin1Char('\n')));
    }
}

}  // namespace dice_replay
