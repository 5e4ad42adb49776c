// The cost of one step of a puzzle piece's drag: what the step draws (the piece's old rectangle
// restored from the saved window, the piece drawn at its new place) against a repaint of the board
// with its eleven silhouettes and pieces; and the step in the whole program, run headless.
#include "canvas.h"
#include "suite_run.h"
#include <benchmark/benchmark.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int piece_width = 100;
constexpr int piece_height = 75;

// One step: the saved window back over the piece's rectangle, then mask and picture at the new place.
void DragStep(benchmark::State& state)
{
    Canvas window(640, 480), background(640, 480), mask(piece_width, piece_height), image(piece_width, piece_height);
    int x = 100;
    for (auto _ : state) {
        BitBlt(window.dc, x, 200, piece_width, piece_height, background.dc, x, 200, SRCCOPY);
        x = x == 100 ? 112 : 100;
        BitBlt(window.dc, x, 200, piece_width, piece_height, mask.dc, 0, 0, SRCAND);
        BitBlt(window.dc, x, 200, piece_width, piece_height, image.dc, 0, 0, SRCPAINT);
    }
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

// What a repaint draws: the board, the eleven silhouettes and the eleven pieces.
void BoardRepaint(benchmark::State& state)
{
    Canvas window(640, 480), board(600, 265), mask(piece_width, piece_height), image(piece_width, piece_height);
    for (auto _ : state) {
        BitBlt(window.dc, 15, 97, 600, 265, board.dc, 0, 0, SRCCOPY);
        for (int i = 0; i < 11; i++)
            BitBlt(window.dc, 25 + 40 * i, 107, piece_width, piece_height, mask.dc, 0, 0, SRCAND);
        for (int i = 0; i < 11; i++) {
            BitBlt(window.dc, 50 * i, 2, piece_width, piece_height, mask.dc, 0, 0, SRCAND);
            BitBlt(window.dc, 50 * i, 2, piece_width, piece_height, image.dc, 0, 0, SRCPAINT);
        }
    }
}
BENCHMARK(BoardRepaint)->Unit(benchmark::kMicrosecond);

// Runs the program headless with a script and returns the seconds it took, or a negative value.
double run_seconds(const std::string& script_text)
{
    char folder[] = "/tmp/brimble-bench-XXXXXX";
    if (!mkdtemp(folder))
        return -1;
    std::string script = std::string(folder) + "/script.txt";
    FILE* f = std::fopen(script.c_str(), "w");
    if (!f)
        return -1;
    std::fputs(script_text.c_str(), f);
    std::fclose(f);
    setenv("BRIMBLE_BACKEND", "headless", 1);
    setenv("BRIMBLE_SCRIPT", script.c_str(), 1);
    setenv("BRIMBLE_TICK0", "1233", 1);
    unsetenv("BRIMBLE_LOG");
    auto start = std::chrono::steady_clock::now();
    bool ran = run_suite_program("puzzles");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::remove(script.c_str());
    rmdir(folder);
    return ran ? seconds : -1;
}

constexpr int moves = 16000;

// The mouse going to and fro over the board, with a piece held (press on it first) or not.
std::string moves_script(bool holding)
{
    // With BRIMBLE_TICK0 1233 the first puzzle's row 3 puts piece 0 in tray slot 1, at (150, 2).
    std::string s = holding ? "down 200 39\n" : "";
    for (int i = 0; i < moves; i++)
        s += "move " + std::to_string(200 + (i % 2) * 30) + " 200\n";
    return s + (holding ? "up 600 450\n" : "");
}

// The time of one drag step in the running program: a run that drags less the same run whose moves
// hold nothing, over the steps of the drag (one every eighth move).
void DragStepInTheProgram(benchmark::State& state)
{
    if (!suite_program_built("puzzles")) {
        state.SkipWithError("the program is not built");
        return;
    }
    std::string dragging = moves_script(true), idle = moves_script(false);
    for (auto _ : state) {
        double with_piece = run_seconds(dragging), without = run_seconds(idle);
        if (with_piece < 0 || without < 0) {
            state.SkipWithError("the program did not end cleanly");
            return;
        }
        state.SetIterationTime((with_piece - without) / (moves / 8));
    }
}
BENCHMARK(DragStepInTheProgram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
