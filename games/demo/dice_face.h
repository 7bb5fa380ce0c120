#pragma once
// Two dice drawn as rounded squares with their pips; blank when nothing was rolled yet.
#include <QWidget>
#include <array>
#include <optional>

namespace demo_game {

class DiceFace : public QWidget {
  public:
    explicit DiceFace(QWidget* parent = nullptr);
    void setDice(std::optional<std::array<int, 2>> dice);
    QSize sizeHint() const override { return {96, 48}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::optional<std::array<int, 2>> dice_;
};

}  // namespace demo_game
