#pragma once
// The pictures of the table cells from the TabBack folder, decoded once and kept with their
// transparent colour already applied: the table pictures take the colour of their top-left
// pixel, the lock, hand and faces magenta (0xFF00FF). A file that does not load is remembered as
// a null pixmap, so it is neither drawn nor read again.
#include <QHash>
#include <QPixmap>
#include <QString>

namespace hall::room {

class TablePictures {
  public:
    // `folder`: where the relative "TabBack\..." paths start (the working folder).
    explicit TablePictures(QString folder);

    QPixmap table(int seatsPerTable, bool playing);  // "TabBack\%d-1.bmp" / "-2.bmp"
    QPixmap lock();                                  // "TabBack\h1.bmp"
    QPixmap hand();                                  // "TabBack\h0.bmp"
    QPixmap face(int pictureIndex);                  // "TabBack\r%d.bmp"

    // Decodes `file` with the given key made transparent; keyFromCorner takes the top-left
    // pixel's colour as the key instead. Null when the file does not decode.
    static QPixmap Decode(const QString& file, bool keyFromCorner);

  private:
    QPixmap cached(QHash<int, QPixmap>& cache, int key, const QString& windowsPath,
                   bool keyFromCorner);

    QString folder_;
    // Decoded pictures: tables by seats * 2 + playing, faces by picture index, and the two
    // small ones (0 hand, 1 lock) by their number.
    QHash<int, QPixmap> tables_, faces_, small_;
};

}  // namespace hall::room
