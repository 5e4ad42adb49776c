// Timings of the drawing the programs do most: background copies, sprites, squeezed pieces, page fills, digits.
#include "canvas.h"
#include <benchmark/benchmark.h>
#include <windows.h>

namespace {

void BitBltBackground(benchmark::State& state)
{
    Canvas picture(640, 450), window(640, 455);
    for (auto _ : state)
        BitBlt(window.dc, 0, 0, 640, 455, picture.dc, 0, 0, SRCCOPY);
    state.SetItemsProcessed(state.iterations() * 640 * 450);
}
BENCHMARK(BitBltBackground);

void SpritePair(benchmark::State& state)
{
    int w = int(state.range(0)), h = int(state.range(1));
    Canvas scene(640, 480), mask(w, h), image(w, h);
    for (auto _ : state) {
        BitBlt(scene.dc, 100, 100, w, h, mask.dc, 0, 0, SRCAND);
        BitBlt(scene.dc, 100, 100, w, h, image.dc, 0, 0, SRCPAINT);
    }
}
BENCHMARK(SpritePair)->Args({ 64, 64 })->Args({ 100, 75 });

void StretchPiece(benchmark::State& state)
{
    Canvas piece(100, 75), board(640, 480);
    for (auto _ : state)
        StretchBlt(board.dc, 15, 70, 100, 55, piece.dc, 0, 0, 100, 75, SRCCOPY);
}
BENCHMARK(StretchPiece);

// The whole white 576 x 310 page is one region; each pass fills it with the other colour.
void FloodFillPage(benchmark::State& state)
{
    Canvas page(576, 310);
    HBRUSH brushes[2] = { CreateSolidBrush(RGB(255, 128, 64)), CreateSolidBrush(RGB(255, 255, 255)) };
    HGDIOBJ old = SelectObject(page.dc, brushes[0]);
    int turn = 0;
    for (auto _ : state) {
        SelectObject(page.dc, brushes[turn]);
        ExtFloodFill(page.dc, 288, 155, RGB(0, 0, 0), FLOODFILLBORDER);
        turn ^= 1;
    }
    SelectObject(page.dc, old);
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
    state.SetItemsProcessed(state.iterations() * 576 * 310);
}
BENCHMARK(FloodFillPage);

// One 95 x 310 region of the page between two of its black strokes (one every 96 pixels), as
// the colouring book's brush fills one part of a picture.
void FloodFillRegion(benchmark::State& state)
{
    Canvas page(576, 310);
    HGDIOBJ old_pen = SelectObject(page.dc, GetStockObject(BLACK_PEN));
    for (int x = 0; x < 576; x += 96) {
        MoveToEx(page.dc, x, 0, nullptr);
        LineTo(page.dc, x, 310);
    }
    SelectObject(page.dc, old_pen);
    HBRUSH brushes[2] = { CreateSolidBrush(RGB(255, 128, 64)), CreateSolidBrush(RGB(255, 255, 255)) };
    HGDIOBJ old = SelectObject(page.dc, brushes[0]);
    int turn = 0;
    for (auto _ : state) {
        SelectObject(page.dc, brushes[turn]);
        ExtFloodFill(page.dc, 200, 150, RGB(0, 0, 0), FLOODFILLBORDER);
        turn ^= 1;
    }
    SelectObject(page.dc, old);
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
    state.SetItemsProcessed(state.iterations() * 95 * 310);
}
BENCHMARK(FloodFillRegion);

void TextOutDigit(benchmark::State& state)
{
    Canvas button(60, 40);
    HFONT font = CreateFontA(28, 15, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x12, "Button_Font");
    HGDIOBJ old = SelectObject(button.dc, font);
    for (auto _ : state)
        TextOutA(button.dc, 22, 7, "7", 1);
    SelectObject(button.dc, old);
    DeleteObject(font);
}
BENCHMARK(TextOutDigit);

}

BENCHMARK_MAIN();
