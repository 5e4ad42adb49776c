// The puzzles run headless: the draw and the shuffle, the drag and its snap, the celebration, the
// selection dialog, the short screen, missing libraries and a press whose release never comes.
#include "golden.h"
#include "png_image.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace brimble::test;

namespace {

constexpr int pieces = 11;

// The game's tables: where each piece belongs, where the loose pieces rest, and the ten shuffles.
struct Point {
    int x, y;
};
constexpr Point board_slots[pieces] = { { 25, 107 }, { 165, 107 }, { 305, 107 }, { 445, 107 }, { 95, 192 },
    { 252, 187 }, { 375, 187 }, { 25, 267 }, { 165, 267 }, { 305, 267 }, { 445, 267 } };
constexpr Point tray_slots[pieces] = { { 30, 2 }, { 150, 2 }, { 270, 2 }, { 390, 2 }, { 510, 2 }, { 0, 372 },
    { 108, 372 }, { 216, 372 }, { 324, 372 }, { 432, 372 }, { 540, 372 } };
constexpr int tray_orders[10][pieces] = {
    { 5, 7, 9, 10, 8, 2, 1, 3, 4, 6, 0 },
    { 6, 9, 5, 7, 8, 10, 4, 2, 1, 0, 3 },
    { 2, 5, 1, 4, 3, 7, 9, 8, 6, 10, 0 },
    { 1, 9, 2, 8, 3, 7, 4, 6, 10, 5, 0 },
    { 3, 8, 4, 7, 5, 0, 6, 2, 9, 1, 10 },
    { 9, 5, 4, 3, 0, 2, 10, 1, 6, 7, 8 },
    { 7, 4, 5, 2, 0, 1, 10, 3, 9, 8, 6 },
    { 8, 2, 1, 7, 5, 4, 6, 3, 0, 9, 10 },
    { 1, 0, 3, 8, 7, 5, 6, 4, 9, 10, 2 },
    { 4, 6, 5, 3, 2, 1, 7, 9, 0, 10, 8 },
};

// What a load shows: the category and the shuffle row.
struct Shown {
    int category;
    int row;
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << "category " << s.category << " row " << s.row;
}

// The draws of the loads, predicted from the tick values at which they happen.
class Draws {
public:
    Shown load(uint32_t ticks)
    {
        uint16_t t = uint16_t(ticks);
        if (m_random) {
            int drawn = t % 10;
            m_category = drawn == m_category ? (drawn + 1) % 10 : drawn;
        }
        int row = int((uint32_t(m_last) + t) % 10);
        m_last = t;
        return { m_category, row };
    }
    // A choice of the dialog that differs from the category on show.
    void choose(int category)
    {
        m_random = category == 10;
        m_category = category;
    }

private:
    int m_category { 0 };
    bool m_random { true };
    uint16_t m_last { 0 };
};

Point tray_of(Shown shown, int piece)
{
    return tray_slots[tray_orders[shown.row][piece]];
}

Point centre(Point corner)
{
    return { corner.x + 50, corner.y + 37 };
}

std::string at(Point p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// A drag of a piece from its resting place to a release point, with a few moves on the way.
std::string drag(Point from, Point to)
{
    std::string s = "down " + at(from) + "\n";
    for (int i = 1; i <= 9; i++)
        s += "move " + at({ from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10 }) + "\n";
    return s + "up " + at(to) + "\n";
}

std::string place(Shown shown, int piece)
{
    return drag(centre(tray_of(shown, piece)), centre(board_slots[piece]));
}

RunResult run_puzzles(const std::string& script, uint32_t tick0, const std::string& screen = "640x480x32",
                      std::function<void(const std::string&)> prepare = {},
                      std::vector<std::pair<std::string, std::string>> files = {})
{
    RunOptions options;
    options.program = "puzzles";
    options.script = script;
    options.tick0 = tick0;
    options.screen = screen;
    options.prepare = std::move(prepare);
    options.files = std::move(files);
    return run_program(options);
}

// The art of the sets, read from the build's art folder: a picture or mask as pixels.
Image read_bmp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image image;
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M')
        return image;
    auto u32 = [&](size_t at) { return uint32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24); };
    uint32_t offset = u32(10), header = u32(14);
    int width = int(u32(18)), height = int(u32(22)), bits = d[28] | d[29] << 8;
    uint32_t colours = u32(46) ? u32(46) : (bits <= 8 ? 1u << bits : 0);
    size_t stride = (size_t(width) * size_t(bits) + 31) / 32 * 4;
    if (d.size() < offset + stride * size_t(height))
        return image;
    auto colour = [&](uint32_t index) {
        size_t at = 14 + header + 4 * index;
        return uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 1]) << 8 | d[at];
    };
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; y++) {
        const uint8_t* row = d.data() + offset + size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; x++) {
            if (bits == 4)
                image.pixels.push_back(colour((row[x / 2] >> (x % 2 ? 0 : 4)) & 15));
            else if (bits == 8)
                image.pixels.push_back(colour(row[x]));
            else
                image.pixels.push_back(uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x]);
        }
    }
    (void)colours;
    return image;
}

struct Picture {
    Image image, mask;
};

const Picture& picture(int category, int piece)
{
    static std::map<std::pair<int, int>, Picture> cache;
    auto key = std::make_pair(category, piece);
    if (!cache.count(key)) {
        std::string base = std::string(PUZZLES_ART) + "/pz" + std::to_string(category) + "/p" + std::to_string(piece);
        cache[key] = { read_bmp(base + ".bmp"), read_bmp(base + "m.bmp") };
    }
    return cache[key];
}

const Image& smile()
{
    static Image face = read_bmp(std::string(PUZZLES_ART) + "/smile.bmp");
    return face;
}

constexpr uint32_t white = 0xFFFFFF;

// True when the shot shows the piece at that corner: every pixel of its figure there, as far as the
// client area reaches.
bool shows_piece(const Image& shot, int category, int piece, Point corner)
{
    const Picture& p = picture(category, piece);
    if (p.mask.width != 100 || p.image.width != 100)
        return false;
    int compared = 0;
    for (int y = 0; y < 75; y++) {
        for (int x = 0; x < 100; x++) {
            int sx = corner.x + x, sy = corner.y + y;
            if (p.mask.pixel(x, y) != 0 || sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height)
                continue;
            if (shot.pixel(sx, sy) != p.image.pixel(x, y))
                return false;
            compared++;
        }
    }
    return compared > 0;
}

// True when the shot shows every loose piece of the set at its resting place; pieces whose place
// meets the columns [skip_from, skip_to) are left out (a dialog covers them).
bool shows_set(const Image& shot, Shown shown, int skip_from = 0, int skip_to = 0)
{
    for (int piece = 0; piece < pieces; piece++) {
        Point p = tray_of(shown, piece);
        if (p.x < skip_to && p.x + 100 > skip_from)
            continue;
        if (!shows_piece(shot, shown.category, piece, p))
            return false;
    }
    return true;
}

Image shot(const RunResult& run, const std::string& name)
{
    auto image = read_png(run.path(name));
    EXPECT_TRUE(image) << name << "\n" << run.describe();
    return image.value_or(Image {});
}

size_t count(const RunResult& run, std::string_view event)
{
    size_t n = 0;
    for (auto& e : run.events())
        n += e == event;
    return n;
}

bool shows_smile(const Image& shot, Point corner)
{
    const Image& face = smile();
    if (face.width != 50)
        return false;
    return shot.cropped(corner.x, corner.y, 50, 50) == face;
}

// A start whose tick count ends in `digit`: the first puzzle takes that category (1 for 0) and
// that shuffle row.
uint32_t tick0_where(int digit)
{
    return 1230 + uint32_t(digit);
}

// A point of the white margin between the top pieces and the board, where no piece ever lies.
constexpr Point nothing { 320, 88 };

}

TEST(PuzzlesLoad, TheFirstPuzzleAndEveryNextOneComeFromTheTickCount)
{
    struct Case {
        uint32_t tick0;
        uint32_t next_at; // when Next is clicked, 0: not at all
    };
    const Case cases[] = {
        { tick0_where(0), 0 },     // the digit of the category on show: the next category
        { tick0_where(7), 0 },
        { tick0_where(4), 1003 },  // Next draws a digit that differs
        { tick0_where(4), 1000 },  // and here the same digit as the category on show
        { 65530, 65006 },          // last_tick + t passes 65535 and is not wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tick0 " + std::to_string(c.tick0) + " next at " + std::to_string(c.next_at));
        std::string script = "shot first.png\n";
        if (c.next_at)
            script += "wait " + std::to_string(c.next_at) + "\nclick 575 300\nshot next.png\n";
        RunResult run = run_puzzles(script, c.tick0);
        Draws draws;
        Shown first = draws.load(c.tick0);
        EXPECT_NE(first.category, 0) << "the first puzzle never has the category 0 held at start";
        EXPECT_TRUE(shows_set(shot(run, "first.png"), first)) << first << "\n" << run.describe();
        // The set's library is freed as soon as its pictures are taken.
        auto libraries = run.events_starting("library ");
        std::string library = "\"PZ" + std::to_string(first.category) + ".DLL\"";
        ASSERT_GE(libraries.size(), 2u) << run.describe();
        EXPECT_EQ(libraries[0], "library load " + library + " -> ok");
        EXPECT_EQ(libraries[1], "library free " + library);
        if (!c.next_at)
            continue;
        Shown next = draws.load(c.tick0 + c.next_at);
        EXPECT_NE(next.category, first.category);
        EXPECT_TRUE(shows_set(shot(run, "next.png"), next)) << next << "\n" << run.describe();
    }
}

TEST(PuzzlesDrag, TheReleasePointDecidesWithStrictBorders)
{
    // Piece 0 belongs at (25, 107): it snaps for 25 - 50 < x < 25 + 150 and 107 - 37 < y < 107 + 112.
    struct Case {
        Point release;
        bool snaps;
    };
    const Case cases[] = {
        { { 75, 144 }, true },   { { -25, 144 }, false }, { { -24, 144 }, true },  { { 175, 144 }, false },
        { { 174, 144 }, true },  { { 75, 70 }, false },   { { 75, 71 }, true },    { { 75, 219 }, false },
        { { 75, 218 }, true },   { { -10, 100 }, true },  { { -40, -20 }, false }, { { 700, 500 }, false },
    };
    uint32_t tick0 = tick0_where(3);
    Shown shown = Draws().load(tick0);
    for (const Case& c : cases) {
        SCOPED_TRACE("release at " + at(c.release));
        RunResult run = run_puzzles(drag(centre(tray_of(shown, 0)), c.release) + "shot after.png\n", tick0);
        EXPECT_EQ(count(run, "beep 0"), c.snaps ? 1u : 0u) << run.describe();
        Image after = shot(run, "after.png");
        EXPECT_TRUE(shows_piece(after, shown.category, 0, c.snaps ? board_slots[0] : tray_of(shown, 0)))
            << run.describe();
    }
}

TEST(PuzzlesDrag, ThePieceFollowsOnEveryEighthMoveAndLeavesItsPlaceWhite)
{
    uint32_t tick0 = tick0_where(5);
    Shown shown = Draws().load(tick0);
    Point from = centre(tray_of(shown, 2));
    // The press's own move is the first of the run; the piece moves on the eighth.
    std::string script = "down " + at(from) + "\n";
    for (int i = 1; i <= 6; i++)
        script += "move " + at({ 300, 200 + i }) + "\n";
    script += "shot six.png\nmove 300 240\nshot seven.png\n";
    RunResult run = run_puzzles(script, tick0);
    Image six = shot(run, "six.png");
    Image seven = shot(run, "seven.png");
    EXPECT_TRUE(shows_piece(six, shown.category, 2, tray_of(shown, 2))) << run.describe();
    EXPECT_TRUE(shows_piece(seven, shown.category, 2, { 250, 203 })) << run.describe();
    EXPECT_EQ(seven.pixel(tray_of(shown, 2).x + 50, tray_of(shown, 2).y + 37), white) << "its resting place";
}

TEST(PuzzlesDrag, AClickLowOnATopPieceOverItsRowPlacesIt)
{
    // Row 8 lays piece 1 in tray slot 0 (30..130 across, 2..77 down); its board slot 1 at (165, 107)
    // takes a release at 115 < x < 315 and 70 < y < 219.
    uint32_t tick0 = 18;
    Shown shown = Draws().load(tick0);
    ASSERT_EQ(shown.row, 8);
    struct Case {
        int y;
        bool snaps;
    };
    for (const Case& c : { Case { 70, false }, Case { 71, true }, Case { 76, true }, Case { 77, false } }) {
        SCOPED_TRACE("click at y " + std::to_string(c.y));
        RunResult run = run_puzzles("click 120 " + std::to_string(c.y) + "\nshot after.png\n", tick0);
        EXPECT_EQ(count(run, "beep 0"), c.snaps ? 1u : 0u) << run.describe();
        if (c.snaps) {
            EXPECT_TRUE(shows_piece(shot(run, "after.png"), shown.category, 1, board_slots[1])) << run.describe();
        }
    }
}

TEST(PuzzlesDrag, APlacedPieceStaysAndAPressOnNothingTakesNothing)
{
    uint32_t tick0 = tick0_where(6);
    Shown shown = Draws().load(tick0);
    Point slot = centre(board_slots[4]);
    // A press on the placed piece, then one on the white margin between the pieces and the board.
    std::string script = place(shown, 4) + drag(slot, centre(tray_of(shown, 4))) + drag(nothing, { 75, 144 })
        + "shot after.png\n" + place(shown, 0) + "shot last.png\n";
    RunResult run = run_puzzles(script, tick0);
    EXPECT_EQ(count(run, "beep 0"), 2u) << run.describe();
    Image after = shot(run, "after.png");
    EXPECT_TRUE(shows_piece(after, shown.category, 4, board_slots[4])) << run.describe();
    EXPECT_TRUE(shows_piece(shot(run, "last.png"), shown.category, 0, board_slots[0])) << run.describe();
}

TEST(PuzzlesCelebration, ElevenPlacementsCheerOnceWithTwentyFacesAndDisableNextMeanwhile)
{
    uint32_t tick0 = tick0_where(2);
    Draws draws;
    Shown shown = draws.load(tick0);
    std::string script;
    for (int piece = 0; piece < pieces; piece++)
        script += place(shown, piece);
    // The celebration starts at time 0 of the script; its timer ticks every 150 ms.
    script += "wait 160\nshot one.png\nwait 1350\nshot ten.png\nclick 575 300\nshot busy.png\n"
              "wait 1500\nshot twenty.png\nwait 150\nclick 575 300\nshot next.png\n";
    RunResult run = run_puzzles(script, tick0);
    EXPECT_EQ(count(run, "beep 0"), 11u) << run.describe();
    EXPECT_EQ(run.events_starting("wave ").size(), 1u) << run.describe();
    auto wave = run.events_starting("wave \"WIN\" async ");
    ASSERT_EQ(wave.size(), 1u) << run.describe();

    Image one = shot(run, "one.png");
    EXPECT_TRUE(shows_smile(one, { 15, 23 }));
    EXPECT_FALSE(shows_smile(one, { 85, 23 }));
    Image ten = shot(run, "ten.png");
    for (int k = 0; k < 9; k++)
        EXPECT_TRUE(shows_smile(ten, { 15 + 70 * k, 23 })) << "face " << k;
    EXPECT_FALSE(shows_smile(ten, { 15, 383 }));
    Image twenty = shot(run, "twenty.png");
    for (int k = 0; k < 9; k++)
        EXPECT_TRUE(shows_smile(twenty, { 15 + 70 * k, 383 })) << "face " << 10 + k;
    // Next did nothing while the faces came, and loads again once they are all there.
    EXPECT_TRUE(shows_piece(shot(run, "busy.png"), shown.category, 5, board_slots[5]));
    Shown next = draws.load(tick0 + 3160);
    Image after = shot(run, "next.png");
    EXPECT_TRUE(shows_set(after, next)) << next << "\n" << run.describe();
    EXPECT_FALSE(shows_smile(after, { 15, 23 })) << "the repaint of the load takes the faces away";
}

TEST(PuzzlesCelebration, ARepaintTakesTheFacesAway)
{
    uint32_t tick0 = tick0_where(8);
    Shown shown = Draws().load(tick0);
    std::string script;
    for (int piece = 0; piece < pieces; piece++)
        script += place(shown, piece);
    script += "wait 800\nminimize\nrestore\nshot during.png\nwait 3000\nshot after.png\n";
    RunResult run = run_puzzles(script, tick0);
    EXPECT_FALSE(shows_smile(shot(run, "during.png"), { 15, 23 })) << run.describe();
    Image after = shot(run, "after.png");
    EXPECT_FALSE(shows_smile(after, { 15, 23 }));
    EXPECT_TRUE(shows_smile(after, { 15, 383 })) << "the faces after the repaint still come";
}

TEST(PuzzlesSelection, AChoiceLoadsAtOnceAndOnlyOkCloses)
{
    uint32_t tick0 = tick0_where(4);
    Draws draws;
    Shown first = draws.load(tick0);
    // Animals II, then Things I, then Random, all in one visit; Cancel, Return and Escape do not close.
    std::string script = "sysmenu 15\nwait 10\ndlg 101\nshot animals.png\nwait 10\ndlg 104\nshot things.png\n"
                         "wait 10\ndlg 2\nkey escape\nkey return\ndlg 110\nwait 10\ndlg 111\nshot closed.png\n";
    RunResult run = run_puzzles(script, tick0);
    EXPECT_EQ(run.events_starting("dialog \"PUZZLE\"").size(), 1u) << run.describe();
    auto ends = run.events_starting("dialog-end");
    ASSERT_EQ(ends.size(), 1u) << run.describe();
    EXPECT_EQ(ends[0], "dialog-end 1");
    // The dialog covers the middle of the window; the pieces left and right of it show.
    draws.choose(1);
    Shown animals = draws.load(tick0 + 10);
    EXPECT_TRUE(shows_set(shot(run, "animals.png"), animals, 170, 420)) << animals << "\n" << run.describe();
    draws.choose(4);
    Shown things = draws.load(tick0 + 20);
    EXPECT_TRUE(shows_set(shot(run, "things.png"), things, 170, 420)) << things << "\n" << run.describe();
    draws.choose(10);
    Shown random = draws.load(tick0 + 30);
    EXPECT_TRUE(shows_set(shot(run, "closed.png"), random)) << random << "\n" << run.describe();
    (void)first;
}

TEST(PuzzlesSelection, RandomIsCheckedAtStartAndTheKeysWalkTheChoices)
{
    // The focus goes to the checked button, Random; Up checks Numbers, then Shapes, each loading at
    // once; Tab goes on to OK, passing the unchecked buttons, and Return presses it.
    uint32_t tick0 = tick0_where(5);
    Draws draws;
    draws.load(tick0);
    RunResult run = run_puzzles("sysmenu 15\nwait 10\nkey up\nshot numbers.png\nwait 10\nkey up\nkey tab\nkey return\n"
                                "shot shapes.png\n", tick0);
    draws.choose(9);
    Shown numbers = draws.load(tick0 + 10);
    EXPECT_TRUE(shows_set(shot(run, "numbers.png"), numbers, 170, 420)) << numbers << "\n" << run.describe();
    draws.choose(8);
    Shown shapes = draws.load(tick0 + 20);
    EXPECT_TRUE(shows_set(shot(run, "shapes.png"), shapes)) << shapes << "\n" << run.describe();
    EXPECT_TRUE(run.has_event("dialog-end 1")) << run.describe();
}

TEST(PuzzlesSelection, PickingTheCategoryRandomDrewTurnsRandomOffWithoutReloading)
{
    uint32_t tick0 = tick0_where(6);
    Draws draws;
    Shown first = draws.load(tick0);
    // The category on show is picked: nothing loads, and Next keeps that category from now on.
    std::string script = "sysmenu 15\nwait 10\ndlg " + std::to_string(100 + first.category) +
        "\nshot same.png\ndlg 111\nwait 500\nclick 575 300\nshot next.png\n";
    RunResult run = run_puzzles(script, tick0);
    EXPECT_TRUE(shows_set(shot(run, "same.png"), first, 170, 420)) << run.describe();
    draws.choose(first.category);
    Shown next = draws.load(tick0 + 510);
    EXPECT_EQ(next.category, first.category);
    EXPECT_TRUE(shows_set(shot(run, "next.png"), next)) << next << "\n" << run.describe();
}

TEST(PuzzlesScreen, AShortScreenSqueezesThePiecesAndMovesTheSlotsUp)
{
    // On a 600 x 400 screen the window is 400 high: slot and tray y become seven tenths, the pieces
    // 55 high; the tolerance around a slot stays the same.
    uint32_t tick0 = tick0_where(3);
    Shown shown = Draws().load(tick0);
    Point tray = tray_of(shown, 7);
    Point from = { tray.x + 50, tray.y * 7 / 10 + 27 };
    Point slot = { board_slots[7].x, board_slots[7].y * 7 / 10 };
    RunResult run = run_puzzles("shot start.png\n" + drag(from, { slot.x + 50, slot.y + 111 }) + "shot after.png\n",
                                tick0, "600x400x32");
    EXPECT_TRUE(run.has_event("window \"puzzles\" \"TOTTLE PUZZLES\" 0 0 600 400")) << run.describe();
    EXPECT_EQ(count(run, "beep 0"), 1u) << run.describe();
    Image start = shot(run, "start.png");
    Image after = shot(run, "after.png");
    // The board's dark edge runs along y 70, and a squeezed piece leaves white below its 55 rows.
    EXPECT_NE(start.pixel(300, 70), white);
    EXPECT_EQ(start.pixel(300, 69), white);
    EXPECT_NE(after.cropped(slot.x, slot.y, 100, 55), start.cropped(slot.x, slot.y, 100, 55)) << "the piece is there";
    const Image empty { 100, 55, std::vector<uint32_t>(5500, white) };
    EXPECT_EQ(after.cropped(from.x - 50, from.y - 27, 100, 55), empty) << "its resting place is empty";
}

TEST(PuzzlesBadInput, AMissingOrDamagedSetShowsNothingYetItsInvisiblePiecesPlay)
{
    uint32_t tick0 = tick0_where(3);
    Shown shown = Draws().load(tick0);
    std::string library = "PZ" + std::to_string(shown.category) + ".DLL";
    auto remove = [&](const std::string& folder) { std::filesystem::remove(folder + "/" + library); };
    std::string script = "shot start.png\n";
    for (int piece = 0; piece < pieces; piece++)
        script += place(shown, piece);
    script += "wait 4000\n";
    for (int variant = 0; variant < 2; variant++) {
        SCOPED_TRACE(variant ? "damaged" : "missing");
        RunResult run = variant ? run_puzzles(script, tick0, "640x480x32", {}, { { library, "MZ not a library" } })
                                : run_puzzles(script, tick0, "640x480x32", remove);
        Image start = shot(run, "start.png");
        ASSERT_GT(start.width, 0);
        // No piece in the margins, no silhouette on the board.
        for (int piece = 0; piece < pieces; piece++) {
            Point p = tray_of(shown, piece);
            EXPECT_EQ(start.pixel(p.x + 50, p.y + 37), white);
            Point s = board_slots[piece];
            EXPECT_NE(start.pixel(s.x + 50, s.y + 37), 0u);
        }
        EXPECT_EQ(count(run, "beep 0"), 11u) << run.describe();
        EXPECT_EQ(run.events_starting("wave \"WIN\" async").size(), 1u) << run.describe();
        EXPECT_TRUE(run.events_starting("msgbox").empty()) << "nothing is reported";
        EXPECT_TRUE(run.events_starting("library free \"" + library).empty()) << "nothing loaded, nothing freed";
    }
}

TEST(PuzzlesBadInput, WithoutTheDeepColourLibraryTheButtonsStillWork)
{
    uint32_t tick0 = tick0_where(1);
    Draws draws;
    Shown first = draws.load(tick0);
    auto remove = [](const std::string& folder) { std::filesystem::remove(folder + "/puzz24.dll"); };
    RunResult run = run_puzzles("shot start.png\nwait 100\nclick 575 300\nshot next.png\nclick 575 230\n", tick0,
                                "640x480x32", remove);
    Image start = shot(run, "start.png");
    EXPECT_EQ(start.pixel(575, 160), white) << "no Exit picture";
    EXPECT_TRUE(shows_set(start, first));
    Shown next = draws.load(tick0 + 100);
    EXPECT_TRUE(shows_set(shot(run, "next.png"), next)) << next << "\n" << run.describe();
    EXPECT_GE(run.events_starting("mci stop").size(), 1u) << "Music still turns the song off";
}

TEST(PuzzlesBadInput, APressWhoseReleaseNeverComesEndsAndLaterDragsWork)
{
    // Row 0 lays piece 3 at the right of the bottom margin, where the dialog leaves it in sight.
    uint32_t tick0 = tick0_where(0);
    Shown shown = Draws().load(tick0);
    Point from = centre(tray_of(shown, 3));
    std::string held = "down " + at(from) + "\n";
    for (int i = 1; i <= 8; i++)
        held += "move " + at({ 300 + i, 250 }) + "\n";
    // What takes the press away, and what gives the window back.
    struct Case {
        const char* name;
        const char* away;
    };
    const Case cases[] = {
        { "another program activated", "deactivate\nshot away.png\nactivate\n" },
        { "minimised", "minimize\nrestore\nshot away.png\n" },
        { "the selection dialog", "sysmenu 15\nwait 10\nshot away.png\ndlg 111\n" },
        { "a press on nothing", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = *c.away ? held + c.away : "down " + at(nothing) + "\n";
        if (!*c.away)
            script += "deactivate\nactivate\n";
        script += "wait 10\n" + place(shown, 3) + "shot after.png\n";
        RunResult run = run_puzzles(script, tick0);
        if (*c.away) {
            EXPECT_TRUE(shows_piece(shot(run, "away.png"), shown.category, 3, tray_of(shown, 3))) << run.describe();
        }
        EXPECT_EQ(count(run, "beep 0"), 1u) << "a later drag still places\n" << run.describe();
        EXPECT_TRUE(shows_piece(shot(run, "after.png"), shown.category, 3, board_slots[3])) << run.describe();
    }
}

TEST(PuzzlesLook, Goldens)
{
    uint32_t tick0 = tick0_where(2);
    Shown shown = Draws().load(tick0);
    std::string script = "shot start.png\n";
    for (int piece = 0; piece < pieces; piece++)
        script += place(shown, piece);
    script += "wait 1700\nshot cheer.png\n";
    RunResult run = run_puzzles(script, tick0);
    EXPECT_TRUE(matches_golden(run.path("start.png"), "puzzles/start.png"));
    EXPECT_TRUE(matches_golden(run.path("cheer.png"), "puzzles/cheer.png"));
    RunResult eight = run_puzzles("sysmenu 15\nwait 10\ndlg 108\nshotscreen dialog.png\n", tick0, "640x480x8");
    EXPECT_TRUE(matches_golden(eight.path("dialog.png"), "puzzles/shapes-dialog-8bit.png"));
}
