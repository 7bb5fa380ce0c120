#pragma once
// The replay player's window: the records found on the left, the chosen game on the right
// (its players with their latest dice, the roll just shown, the result at the end) and the
// buttons 上一步 / 下一步 / 播放 / 暂停. Keys: Left / Right step, Space plays or pauses, Up / Down
// choose a record in the list.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "games/replay/record_list.h"
#include "games/replay/replay_steps.h"

namespace dice_replay {

class ReplayWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ReplayWindow(std::filesystem::path recordsFolder, QWidget* parent = nullptr);

    // Lists the records folder again.
    void reload();
    // Opens a record file; a file that cannot be played shows why and keeps nothing open.
    bool open(const std::filesystem::path& file);
    const ReplaySteps* steps() const { return steps_.get(); }
    QString statusText() const { return status_->text(); }
    // Milliseconds between rolls while playing (tests shorten it).
    void setPlayInterval(int ms) { timer_.setInterval(ms); }

  private:
    void stepForward();
    void stepBack();
    void togglePlay();
    void play();
    void pause();
    void render();

    std::filesystem::path folder_;
    std::vector<RecordEntry> entries_;
    std::unique_ptr<ReplaySteps> steps_;
    std::unique_ptr<Playback> playback_;
    QTimer timer_;
    QListWidget* list_ = nullptr;
    QLabel* heading_ = nullptr;
    QVector<QLabel*> seats_;
    QLabel* roll_ = nullptr;
    QLabel* step_ = nullptr;
    QLabel* result_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* pause_ = nullptr;
};

}  // namespace dice_replay
