#include "rules/face_level.h"

namespace rules {

namespace {
using namespace toolkit::colors;

void show(GameElements& e, toolkit::Color color, const toolkit::PictureBox& holder)
{
    e.label5.setForeColor(color);
    e.picture1.setPicture(holder.picture());
}
} // namespace

void showClickFace(GameElements& e, double hit)
{
    if (hit > 4 && hit < 10)
        show(e, yellow, e.picture4);
    if (hit > 9)
        show(e, red, e.picture5);
    if (hit > 1 && hit < 5)
        show(e, white, e.picture2);
}

void showTickFace(GameElements& e, double hit)
{
    // Every row that holds is carried out, a later one overriding an earlier.
    if (hit > 4 && hit < 10)
        show(e, yellow, e.picture4);
    if (hit > 9)
        show(e, red, e.picture5);
    if (hit < 5)
        show(e, white, e.picture2);
    if (hit == 0)
        e.picture1.setPicture(e.picture3.picture());
}

} // namespace rules
