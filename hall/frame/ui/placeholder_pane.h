#pragma once
// An empty pane that holds a place of the hall window at its proper size until the subsystem
// that fills it is plugged in.
#include <QFrame>

namespace hall::frame {

class PlaceholderPane : public QFrame {
  public:
    PlaceholderPane(const QString& objectName, const QString& accessibleName, QSize size,
                    QWidget* parent = nullptr)
        : QFrame(parent), size_(size) {
        setObjectName(objectName);
        setAccessibleName(accessibleName);
        setFrameShape(QFrame::StyledPanel);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(239, 248, 255));
        setPalette(p);
    }
    QSize sizeHint() const override { return size_; }

  private:
    QSize size_;
};

}  // namespace hall::frame
