#pragma once
// The room views' picture lists from the TabBack folder, loaded once at start-up:
//   faces  r0.bmp .. r133.bmp, 32 x 32, transparent RGB(0,128,128); entry i is face number i+1
//   hands  h0.bmp,             12 x 18, transparent RGB(255,0,255)
//   tables 1.bmp, 2.bmp,      132 x 132, transparent RGB(255,0,0)
// A missing or unreadable picture leaves a null pixmap in its place, so the entries of the
// others keep their numbers.
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

#include "net/well_known_numbers.h"

struct TabBackPictureLists {
    QVector<QPixmap> faces;
    QVector<QPixmap> hands;
    QVector<QPixmap> tables;

    // The face of face number n (1-based); a null pixmap when out of range or missing.
    QPixmap face(int faceNumber) const;
};

// Loads the lists from programFolder + "TabBack/".
TabBackPictureLists LoadTabBackPictureLists(const QString& programFolder);

// One list picture: the cell of `cell` size at the top left of the file, with every pixel of
// the transparent colour made fully transparent. Null when the file does not load.
QPixmap LoadListPicture(const QString& file, const QSize& cell, const QColor& transparent);
