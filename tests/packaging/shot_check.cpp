// Reads screenshots of the game's windows and checks what only a real display
// shows: the title screen's gradient, and that at a device pixel ratio of 2 the
// game window is twice its size, the face a grid of crisp 2 x 2 blocks and the
// texts drawn at the doubled font size rather than enlarged afterwards.
//
//   shot_check title SHOT SCALE         the title screen, its gradient drawn
//   shot_check usable SHOT SCALE        exit 0 if the whole face is on screen
//                                       and clear of the texts, 2 if not
//   shot_check face SHOT SCALE          the game window's size, and the face
//                                       as SCALE x SCALE blocks of its colours
//   shot_check texts SHOT2X SHOT1X      the texts at twice the size, sharp
//   shot_check enlarge IN OUT smooth|blocky
//                                       IN doubled as a picture would be, for
//                                       showing that `texts` tells it apart
//
// Exit codes: 0 as expected, 1 not as expected (with the reason), 2 the shot
// cannot be judged (take another), 64 bad arguments.
#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

constexpr int judged = 0;
constexpr int wrong = 1;
constexpr int retake = 2;
constexpr int usage = 64;

// Sizes in pixels at 96 dpi, from the windows' twips.
constexpr int gameWidth = 189, gameHeight = 210;
constexpr int titleWidth = 188, titleHeight = 210;
constexpr int faceWidth = 29, faceHeight = 33;

// The calm face (Hit 0) has hard edges in exactly these colours.
const std::set<QRgb> calmFaceColours = {
    qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(251, 221, 130), qRgb(215, 163, 6), qRgb(255, 0, 0), qRgb(255, 164, 164),
};
const QRgb faceFill = qRgb(251, 221, 130);
const QRgb outline = qRgb(255, 255, 255);

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool intersects(const Rect& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    Rect scaled(int s) const { return {left * s, top * s, right * s, bottom * s}; }
};

void say(const std::string& text) { std::printf("%s\n", text.c_str()); }

int failWith(const std::string& reason)
{
    std::printf("FAIL: %s\n", reason.c_str());
    return wrong;
}

std::string colourText(QRgb c)
{
    return "(" + std::to_string(qRed(c)) + ", " + std::to_string(qGreen(c)) + ", " + std::to_string(qBlue(c)) + ")";
}

std::optional<QImage> load(const char* path)
{
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) {
        std::printf("FAIL: cannot read %s\n", path);
        return std::nullopt;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

Rect boundsOf(const QImage& image, const Rect& area, const std::function<bool(QRgb)>& wanted)
{
    Rect found{area.right, area.bottom, area.left, area.top};
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, image.width()); ++x)
            if (wanted(at(image, x, y))) {
                found.left = std::min(found.left, x);
                found.top = std::min(found.top, y);
                found.right = std::max(found.right, x + 1);
                found.bottom = std::max(found.bottom, y + 1);
            }
    return found;
}

// The face canvas: its white outline touches all four edges of the canvas, so
// the outline around the pale yellow face gives the canvas where it is whole.
std::optional<Rect> findFace(const QImage& image, int scale)
{
    const Rect everything{0, 0, image.width(), image.height()};
    const Rect fill = boundsOf(image, everything, [](QRgb c) { return c == faceFill; });
    if (fill.empty())
        return std::nullopt;
    const int margin = 2 * scale;
    const Rect around{fill.left - margin, fill.top - margin, fill.right + margin, fill.bottom + margin};
    return boundsOf(image, around, [](QRgb c) { return c == outline; });
}

bool wholeFace(const Rect& face, int scale)
{
    return face.width() == faceWidth * scale && face.height() == faceHeight * scale;
}

// The texts looked at, in pixels at 96 dpi: the score text at the top left, and
// the red captions "Hit" and "Time" at the bottom left, left of the Hit bar.
// Coverage: how much of a pixel the letters cover, 0 to 255, read from the one
// channel that the background (black, or the blue time bar) leaves at 0.
struct Text {
    const char* name;
    Rect area;
    std::function<int(QRgb)> coverage;
};

const Text texts[] = {
    {"score text",
     {0, 0, 72, 14},
     [](QRgb c) {
         return std::max({qRed(c), qGreen(c), qBlue(c)});
     }},
    {"Hit and Time caption text", {0, 170, 32, 210}, [](QRgb c) { return qRed(c); }},
};

// Where the face, the small Hit text to its right and the "LuckyMove" note
// above it may draw, relative to the face canvas; in pixels at 96 dpi.
Rect faceCompany(const Rect& face, int scale)
{
    const int left = face.left / scale, top = face.top / scale;
    return {left - 17, top - 17, left + faceWidth + 45, top + faceHeight};
}

int checkUsable(const char* path, int scale)
{
    const auto shot = load(path);
    if (!shot)
        return wrong;
    const auto face = findFace(*shot, scale);
    if (!face || !wholeFace(*face, scale)) {
        say("the face is not wholly on screen");
        return retake;
    }
    for (const Text& text : texts)
        if (faceCompany(*face, scale).intersects(text.area)) {
            say(std::string("the face is near the ") + text.name);
            return retake;
        }
    return judged;
}

int checkFace(const char* path, int scale)
{
    const auto shot = load(path);
    if (!shot)
        return wrong;
    if (shot->width() != gameWidth * scale || shot->height() != gameHeight * scale)
        return failWith("the game window is " + std::to_string(shot->width()) + " x " + std::to_string(shot->height()) +
                        " device pixels, not " + std::to_string(gameWidth * scale) + " x " +
                        std::to_string(gameHeight * scale));
    const auto face = findFace(*shot, scale);
    if (!face)
        return failWith("no face on the game window");
    if (face->empty())
        return failWith("no crisp white outline around the face");
    if (!wholeFace(*face, scale))
        return failWith("the face canvas is " + std::to_string(face->width()) + " x " + std::to_string(face->height()) +
                        " device pixels, not " + std::to_string(faceWidth * scale) + " x " +
                        std::to_string(faceHeight * scale));

    std::set<QRgb> seen;
    int blocks = 0;
    for (int y = face->top; y < face->bottom; y += scale)
        for (int x = face->left; x < face->right; x += scale) {
            const QRgb first = at(*shot, x, y);
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb c = at(*shot, x + dx, y + dy);
                    if (!calmFaceColours.count(c))
                        return failWith("in-between colour " + colourText(c) + " at (" + std::to_string(x + dx) + ", " +
                                        std::to_string(y + dy) + ") in the face");
                    if (c != first)
                        return failWith("the face pixel at (" + std::to_string(x) + ", " + std::to_string(y) +
                                        ") is not one " + std::to_string(scale) + " x " + std::to_string(scale) +
                                        " block");
                    seen.insert(c);
                }
            ++blocks;
        }
    say("game window " + std::to_string(shot->width()) + " x " + std::to_string(shot->height()) + "; face at (" +
        std::to_string(face->left) + ", " + std::to_string(face->top) + "), " + std::to_string(face->width()) + " x " +
        std::to_string(face->height()) + ": " + std::to_string(blocks) + " uniform " + std::to_string(scale) + " x " +
        std::to_string(scale) + " blocks in " + std::to_string(seen.size()) + " colours");
    return judged;
}

struct Ink {
    Rect bounds;
    int pixels = 0;      // pixels the letters touch
    double coverage = 0; // their mean coverage, 0 to 1
    int blocks = 0;      // 2 x 2 blocks, aligned to the window, touching ink
    int mixedBlocks = 0; // of those, blocks whose four pixels are not all equal
};

Ink inkOf(const QImage& image, const Text& text, int scale)
{
    const Rect area = text.area.scaled(scale);
    const auto inked = [&](QRgb c) { return text.coverage(c) > 0; };
    Ink ink;
    ink.bounds = boundsOf(image, area, inked);
    long total = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (const int c = text.coverage(at(image, x, y)); c > 0) {
                ++ink.pixels;
                total += c;
            }
    ink.coverage = ink.pixels ? double(total) / (255.0 * ink.pixels) : 0;
    for (int y = area.top; y + 1 < area.bottom; y += 2)
        for (int x = area.left; x + 1 < area.right; x += 2) {
            const QRgb c[4] = {at(image, x, y), at(image, x + 1, y), at(image, x, y + 1), at(image, x + 1, y + 1)};
            if (std::none_of(c, c + 4, inked))
                continue;
            ++ink.blocks;
            if (std::any_of(c + 1, c + 4, [&](QRgb o) { return o != c[0]; }))
                ++ink.mixedBlocks;
        }
    return ink;
}

std::string describe(const Ink& ink)
{
    return std::to_string(ink.bounds.width()) + " x " + std::to_string(ink.bounds.height()) + " at (" +
           std::to_string(ink.bounds.left) + ", " + std::to_string(ink.bounds.top) + "), " +
           std::to_string(ink.pixels) + " pixels touched, " + std::to_string(int(ink.coverage * 100 + 0.5)) +
           "% mean coverage";
}

// Drawn at twice the font size, a text is twice as wide and tall as at 1x, its
// outlines follow the finer pixel grid (no 2 x 2 blocks as from an enlarged
// picture), and its letters are sharper: the fringe of partly covered pixels
// stays about one device pixel wide while the strokes double, so the letters
// cover more of the pixels they touch than at 1x.  A smoothly enlarged 1x
// picture widens the fringe instead and covers less.
// Why a text fails, or empty when it is drawn at 2x.
std::string textFault(const Text& text, const Ink& one, const Ink& two)
{
    const std::string the = std::string("the ") + text.name;
    if (one.pixels == 0 || two.pixels == 0)
        return the + " is not drawn";
    if (std::abs(two.bounds.width() - 2 * one.bounds.width()) > 3 ||
        std::abs(two.bounds.height() - 2 * one.bounds.height()) > 3)
        return the + " is not drawn at twice its 1x size";
    if (two.mixedBlocks * 2 < two.blocks)
        return the + " is made of 2 x 2 blocks: a 1x picture enlarged, not text drawn at 2x";
    if (two.coverage <= one.coverage)
        return the + " is blurred: its letters cover " + std::to_string(int(two.coverage * 100 + 0.5)) +
               "% of the pixels they touch at 2x, " + std::to_string(int(one.coverage * 100 + 0.5)) + "% at 1x";
    return {};
}

int checkTexts(const char* path2x, const char* path1x)
{
    const auto shot2 = load(path2x), shot1 = load(path1x);
    if (!shot2 || !shot1)
        return wrong;
    int result = judged;
    for (const Text& text : texts) {
        const Ink one = inkOf(*shot1, text, 1), two = inkOf(*shot2, text, 2);
        say(std::string(text.name) + ": at 1x " + describe(one) + "; at 2x " + describe(two) + ", " +
            std::to_string(two.mixedBlocks) + " of " + std::to_string(two.blocks) + " inked 2 x 2 blocks not uniform");
        if (const std::string fault = textFault(text, one, two); !fault.empty())
            result = failWith(fault);
    }
    return result;
}

int checkTitle(const char* path, int scale)
{
    const auto shot = load(path);
    if (!shot)
        return wrong;
    if (shot->width() != titleWidth * scale || shot->height() != titleHeight * scale)
        return failWith("the title screen is " + std::to_string(shot->width()) + " x " +
                        std::to_string(shot->height()) + " pixels, not " + std::to_string(titleWidth * scale) + " x " +
                        std::to_string(titleHeight * scale));
    // Down the left edge, clear of every text, the gradient runs from black to
    // full blue and never darkens.
    const int x = scale;
    int previous = 0;
    for (int y = 0; y < shot->height(); ++y) {
        const QRgb c = at(*shot, x, y);
        if (qRed(c) != 0 || qGreen(c) != 0 || qBlue(c) < previous) {
            say("no gradient at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + colourText(c));
            return retake;
        }
        previous = qBlue(c);
    }
    const int top = qBlue(at(*shot, x, 0)), bottom = qBlue(at(*shot, x, shot->height() - 1));
    if (top > 8 || bottom < 250) {
        say("the gradient runs from blue " + std::to_string(top) + " to " + std::to_string(bottom));
        return retake;
    }
    say("title screen " + std::to_string(shot->width()) + " x " + std::to_string(shot->height()) +
        ", gradient from blue " + std::to_string(top) + " to " + std::to_string(bottom));
    return judged;
}

int enlarge(const char* in, const char* out, const std::string& how)
{
    const auto image = load(in);
    if (!image)
        return wrong;
    const auto mode = how == "smooth" ? Qt::SmoothTransformation : Qt::FastTransformation;
    if (!image->scaled(image->size() * 2, Qt::IgnoreAspectRatio, mode).save(QString::fromLocal8Bit(out)))
        return failWith(std::string("cannot write ") + out);
    return judged;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "title" && argc == 4)
        return checkTitle(argv[2], std::atoi(argv[3]));
    if (mode == "usable" && argc == 4)
        return checkUsable(argv[2], std::atoi(argv[3]));
    if (mode == "face" && argc == 4)
        return checkFace(argv[2], std::atoi(argv[3]));
    if (mode == "texts" && argc == 4)
        return checkTexts(argv[2], argv[3]);
    if (mode == "enlarge" && argc == 5)
        return enlarge(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: shot_check title|usable|face SHOT SCALE\n"
                         "       shot_check texts SHOT2X SHOT1X\n"
                         "       shot_check enlarge IN OUT smooth|blocky\n");
    return usage;
}
