#pragma once

#include "art/faces.h"
#include "art/icon_set.h"

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>

#include <array>
#include <optional>
#include <string_view>

// The game's artwork, compiled into the program: the four faces of the target
// (listed in art/faces.h), the window icon and the hand cursor. Images come
// from the XPM text in images/, read by Qt's XPM reader; a picture that does
// not read stops the program with its name rather than show as a blank.
namespace art {

// iconSizes and windowIconSizes come from the build, in art/icon_set.h.

// The face a name stands for (the inverse of faceId in art/faces.h); none
// for a name that is not a face's.
std::optional<Face> faceById(std::string_view id);

// A face as 24-bit colour with no alpha: its black corners stay black on any background.
QImage faceImage(Face face);
// Needs a QGuiApplication.
QPixmap facePixmap(Face face);
// The face with this id, as the screens ask for it; an id that is no face's
// stops the program with the id.  Needs a QGuiApplication.
QPixmap facePixmap(std::string_view id);

// The 32 x 32 icon with a 1-bit mask (alpha 0 or 255), colours from the 3-3-2
// palette; premultiplied, as pixmaps keep it.
QImage iconImage();
// The icon at size x size, scaled by whole source pixels (nearest neighbour):
// where a target pixel's centre falls on the edge of two source pixels, either may be kept.
QImage iconImage(int size);
// The icon at every one of windowIconSizes. Needs a QGuiApplication.
QIcon windowIcon();

// The 32 x 32 hand: opaque black and white, transparent elsewhere; premultiplied.
QImage cursorImage();
// The point of the index finger, where a click lands.
QPoint cursorHotSpot();
// Needs a QGuiApplication.
QCursor handCursor();

} // namespace art
