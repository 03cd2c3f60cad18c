#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The target's faces, written once: their order, the ids the screens know
// them by, and their size.  Plain C++, so the windows may use it without the
// art's pictures.
namespace art {

// The faces by rising Hit: the holders Picture3, Picture2, Picture4 and Picture5.
enum class Face { Calm, Shouting, Frantic, Bursting };
inline constexpr std::array faces{Face::Calm, Face::Shouting, Face::Frantic, Face::Bursting};
static_assert(
    [] {
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (faces[i] != Face(i))
                return false;
        return true;
    }(),
    "faces lists every face once, in the order of the enum: tables are indexed by it");

// The id of each face, indexed by Face: the names the screens know faces by,
// and the art's XPM file names.
inline constexpr std::array<std::string_view, faces.size()> faceIds{"calm", "shouting", "frantic", "bursting"};

// The name the screens know a face by.
constexpr std::string_view faceId(Face face) { return faceIds[static_cast<std::size_t>(face)]; }

// Every face is this many pixels across and down.
inline constexpr int faceWidth = 29, faceHeight = 33;

} // namespace art
