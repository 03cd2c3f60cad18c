#pragma once

#include "art/faces.h"
#include "toolkit/controls.h"

#include <string>

// The four faces as pictures for the picture boxes, made from the art's one
// list of faces (art/faces.h): its ids and its size.
namespace windows::faces {
inline toolkit::Picture picture(art::Face face)
{
    return {std::string(art::faceId(face)), art::faceWidth, art::faceHeight};
}

inline const toolkit::Picture calm = picture(art::Face::Calm);         // Hit 0
inline const toolkit::Picture shouting = picture(art::Face::Shouting); // Hit 1 to 4
inline const toolkit::Picture frantic = picture(art::Face::Frantic);   // Hit 5 to 9
inline const toolkit::Picture bursting = picture(art::Face::Bursting); // Hit 10 and more
} // namespace windows::faces
