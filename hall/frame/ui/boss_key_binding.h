#pragma once
// Binds the boss key: Alt + a letter, system-wide on X11; elsewhere (offscreen, Wayland, where
// no program may grab keys) a shortcut that works while a hall window has the focus.
#include <QChar>
#include <QObject>
#include <memory>

class QShortcut;
class QWidget;
class X11HotKey;

namespace hall::frame {

class BossKeyBinding : public QObject {
    Q_OBJECT
  public:
    enum class Kind { None, SystemWide, Application };

    explicit BossKeyBinding(QWidget* window);
    ~BossKeyBinding() override;

    // Replaces the binding by Alt + `letter`. False when another program holds that key (then
    // nothing is bound); a null letter just unbinds.
    bool bind(QChar letter);
    void unbind();
    Kind kind() const { return kind_; }

  signals:
    void pressed();

  private:
    QWidget* window_;
    std::unique_ptr<X11HotKey> hotKey_;
    QShortcut* shortcut_ = nullptr;
    Kind kind_ = Kind::None;
};

}  // namespace hall::frame
