/* Page picture files: any BMP file read into a bitmap, and the page written as a 16-colour BMP file. */
#ifndef DAUBERY_PICTURE_FILE_H
#define DAUBERY_PICTURE_FILE_H

#include <windows.h>

/* What reading a picture file came to; each refusal has its message (read_bmp_file). */
enum BmpResult {
    BMP_READ,
    BMP_NO_FILE,      /* the file cannot be opened: no message, a page never saved has none */
    BMP_CANT_READ,    /* the file ends before its headers, colour table or pixels do */
    BMP_INVALID,      /* not a BMP file, or one whose sizes, depth or compression cannot be taken */
    BMP_NO_MEMORY,    /* no memory for the header and colour table */
    BMP_NO_PIXEL_MEMORY,
    BMP_NOT_CONVERTED /* the platform made no bitmap of it */
};

/* Reads the BMP file into a bitmap compatible with `dc` (*picture, NULL unless BMP_READ). Every
   size in the file is checked against the file before anything is allocated or read. */
enum BmpResult load_bmp_file(HDC dc, LPCSTR file_name, HBITMAP *picture);

/* load_bmp_file with its message box (caption "Error", owned by `owner`) for each refusal but
   BMP_NO_FILE; the bitmap, or NULL. */
HBITMAP read_bmp_file(HWND owner, HDC dc, LPCSTR file_name);

/* Writes the width x height page bitmap, read through `dc`, as a 16-colour BMP file. The old file
   is replaced only by a complete new one; on any failure "Can't open bitmap file" is shown, the
   old file is kept as it was and FALSE is returned. */
BOOL save_page(HWND owner, HDC dc, HBITMAP page, int width, int height, LPCSTR file_name);

/* The page converted to 16 colours, as a movable block: a BITMAPINFOHEADER, the 16 entries of the
   standard colour table and the pixel rows, bottom row first (PAGE_DIB_PIXELS bytes in). NULL when
   no memory can be had or the conversion fails. The caller frees it. */
HGLOBAL page_dib(HDC dc, HBITMAP page, int width, int height);
#define PAGE_DIB_PIXELS (40 + 16 * 4)

#endif
