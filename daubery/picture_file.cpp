/* Page picture files: any BMP file read into a bitmap, and the page written as a 16-colour BMP file. */
#include <stdio.h>
#include <string.h>

#include "picture_file.h"

#define FILE_HEADER_SIZE 14
#define INFO_HEADER_SIZE 40
#define LARGEST_HEADER_SIZE 124
#define MASKS_SIZE 12
#define LARGEST_SIDE 16384
/* 128 MB as a bitmap of the screen: a large photograph. A run-length picture of a few bytes may
   claim any size, so the pixels are bounded as well as the sides. */
#define LARGEST_PICTURE (32u << 20)

/* The standard 16-colour table, as red, green, blue. */
static const BYTE standard_colours[16][3] = {
    { 0, 0, 0 },     { 128, 0, 0 },   { 0, 128, 0 },   { 128, 128, 0 },
    { 0, 0, 128 },   { 128, 0, 128 }, { 0, 128, 128 }, { 192, 192, 192 },
    { 128, 128, 128 }, { 255, 0, 0 }, { 0, 255, 0 },   { 255, 255, 0 },
    { 0, 0, 255 },   { 255, 0, 255 }, { 0, 255, 255 }, { 255, 255, 255 },
};

static DWORD get32(const BYTE *b)
{
    return (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
}

static WORD get16(const BYTE *b)
{
    return (WORD)(b[0] | (b[1] << 8));
}

static void put32(BYTE *b, DWORD v)
{
    b[0] = (BYTE)v;
    b[1] = (BYTE)(v >> 8);
    b[2] = (BYTE)(v >> 16);
    b[3] = (BYTE)(v >> 24);
}

static void put16(BYTE *b, WORD v)
{
    b[0] = (BYTE)v;
    b[1] = (BYTE)(v >> 8);
}

/* Reads exactly `bytes` bytes at `offset`; FALSE when the file ends first. */
static BOOL read_at(HANDLE file, DWORD offset, void *buffer, DWORD bytes)
{
    DWORD done = 0;
    if (SetFilePointer(file, (LONG)offset, NULL, FILE_BEGIN) != offset)
        return FALSE;
    return ReadFile(file, buffer, bytes, &done, NULL) && done == bytes;
}

/* What the headers of a BMP file say, each part's place in the file checked against its size. */
struct BmpLayout {
    DWORD header_size;   /* of the information header in the file */
    LONG width;
    LONG height;         /* negative: rows from the top down */
    WORD bits;
    DWORD compression;
    DWORD table_entries;
    DWORD masks_at;      /* 0: no colour masks; else where in the file they are */
    DWORD table_at;
    DWORD pixels_at;
    DWORD pixel_bytes;
};

static BOOL valid_compression(DWORD compression, WORD bits, LONG height)
{
    switch (compression) {
    case BI_RGB:
        return TRUE;
    case BI_RLE8:
        return bits == 8 && height > 0;
    case BI_RLE4:
        return bits == 4 && height > 0;
    case BI_BITFIELDS:
        return bits == 16 || bits == 32;
    }
    return FALSE;
}

static enum BmpResult read_layout(HANDLE file, DWORD file_size, struct BmpLayout *layout)
{
    BYTE head[FILE_HEADER_SIZE + INFO_HEADER_SIZE];
    DWORD done = 0;
    if (!ReadFile(file, head, FILE_HEADER_SIZE, &done, NULL) || done < FILE_HEADER_SIZE)
        return BMP_CANT_READ;
    if (head[0] != 'B' || head[1] != 'M')
        return BMP_INVALID;
    if (!ReadFile(file, head + FILE_HEADER_SIZE, INFO_HEADER_SIZE, &done, NULL) || done < INFO_HEADER_SIZE)
        return BMP_CANT_READ;
    const BYTE *info = head + FILE_HEADER_SIZE;
    DWORD data_offset = get32(head + 10);

    layout->header_size = get32(info);
    layout->width = (LONG)get32(info + 4);
    layout->height = (LONG)get32(info + 8);
    WORD planes = get16(info + 12);
    layout->bits = get16(info + 14);
    layout->compression = get32(info + 16);
    DWORD image_size = get32(info + 20);
    DWORD colours_used = get32(info + 32);

    /* Sizes beyond these come from broken files, and would ask for more memory than a page needs. */
    if (layout->header_size < INFO_HEADER_SIZE || layout->header_size > LARGEST_HEADER_SIZE)
        return BMP_INVALID;
    if (layout->width < 1 || layout->width > LARGEST_SIDE || layout->height == 0 || layout->height < -LARGEST_SIDE
        || layout->height > LARGEST_SIDE)
        return BMP_INVALID;
    unsigned long long height = layout->height < 0 ? -(long long)layout->height : layout->height;
    if ((unsigned long long)layout->width * height > LARGEST_PICTURE)
        return BMP_INVALID;
    WORD bits = layout->bits;
    if (planes != 1 || !(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
        return BMP_INVALID;
    if (!valid_compression(layout->compression, bits, layout->height))
        return BMP_INVALID;

    /* A table of colours_used entries, or of all the depth allows; deeper pictures keep none. */
    layout->table_entries = 0;
    if (bits <= 8) {
        DWORD full = 1u << bits;
        layout->table_entries = colours_used && colours_used < full ? colours_used : full;
    }
    /* Sizes from here on are at most a few gigabytes: they are added in 64 bits. */
    unsigned long long after_header = FILE_HEADER_SIZE + (unsigned long long)layout->header_size;
    layout->masks_at = 0;
    if (layout->compression == BI_BITFIELDS) {
        /* The masks close a longer header; after a 40-byte one they follow it. */
        if (layout->header_size >= INFO_HEADER_SIZE + MASKS_SIZE) {
            layout->masks_at = FILE_HEADER_SIZE + INFO_HEADER_SIZE;
        } else {
            layout->masks_at = (DWORD)after_header;
            after_header += MASKS_SIZE;
        }
    }
    unsigned long long table_end = after_header + 4ull * layout->table_entries;
    if (table_end > file_size)
        return BMP_CANT_READ;
    layout->table_at = (DWORD)after_header;

    unsigned long long rows = ((unsigned long long)bits * (unsigned long long)layout->width + 31) / 32 * 4 * height;
    unsigned long long pixel_bytes = rows;
    if (layout->compression == BI_RLE8 || layout->compression == BI_RLE4) {
        /* Compressed pixels are as long as the header says; without that there is no telling. */
        if (image_size == 0)
            return BMP_INVALID;
        pixel_bytes = image_size;
    } else if (image_size != 0 && image_size < rows) {
        return BMP_INVALID;
    }
    unsigned long long pixels_at = data_offset ? data_offset : table_end;
    if (pixels_at < table_end)
        return BMP_INVALID;
    if (pixels_at + pixel_bytes > file_size)
        return BMP_CANT_READ;
    layout->pixels_at = (DWORD)pixels_at;
    layout->pixel_bytes = (DWORD)pixel_bytes;
    return BMP_READ;
}

/* The information block the conversion takes: a 40-byte header, the masks if any, the colour
   table, and the pixels after them. */
static enum BmpResult read_picture(HANDLE file, HDC dc, const struct BmpLayout *layout, HBITMAP *picture)
{
    DWORD masks = layout->masks_at ? MASKS_SIZE : 0;
    DWORD info_bytes = INFO_HEADER_SIZE + masks + 4 * layout->table_entries;
    HGLOBAL block = GlobalAlloc(GHND, info_bytes);
    if (!block)
        return BMP_NO_MEMORY;
    BYTE *info = (BYTE *)GlobalLock(block);
    enum BmpResult result = BMP_CANT_READ;
    if (read_at(file, FILE_HEADER_SIZE, info, INFO_HEADER_SIZE)
        && (!masks || read_at(file, layout->masks_at, info + INFO_HEADER_SIZE, MASKS_SIZE))
        && read_at(file, layout->table_at, info + INFO_HEADER_SIZE + masks, 4 * layout->table_entries))
        result = BMP_READ;
    GlobalUnlock(block);
    if (result != BMP_READ) {
        GlobalFree(block);
        return result;
    }

    /* The pixels go into the same block, after the header and table. */
    HGLOBAL grown = GlobalReAlloc(block, info_bytes + layout->pixel_bytes, GMEM_MOVEABLE);
    if (!grown) {
        GlobalFree(block);
        return BMP_NO_PIXEL_MEMORY;
    }
    block = grown;
    info = (BYTE *)GlobalLock(block);
    if (read_at(file, layout->pixels_at, info + info_bytes, layout->pixel_bytes)) {
        /* Written as a plain 40-byte header for the conversion, whatever header the file had. */
        put32(info, INFO_HEADER_SIZE);
        put32(info + 20, layout->pixel_bytes);
        put32(info + 32, layout->table_entries);
        *picture = CreateDIBitmap(dc, (BITMAPINFOHEADER *)info, CBM_INIT, info + info_bytes, (BITMAPINFO *)info,
                                  DIB_RGB_COLORS);
        result = *picture ? BMP_READ : BMP_NOT_CONVERTED;
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

enum BmpResult load_bmp_file(HDC dc, LPCSTR file_name, HBITMAP *picture)
{
    *picture = NULL;
    HANDLE file = CreateFileA(file_name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return BMP_NO_FILE;
    DWORD size_high = 0;
    DWORD size = GetFileSize(file, &size_high);
    struct BmpLayout layout;
    enum BmpResult result;
    if (size == 0xFFFFFFFF || size_high != 0)
        result = BMP_INVALID;
    else
        result = read_layout(file, size, &layout);
    if (result == BMP_READ)
        result = read_picture(file, dc, &layout, picture);
    CloseHandle(file);
    return result;
}

HBITMAP read_bmp_file(HWND owner, HDC dc, LPCSTR file_name)
{
    HBITMAP picture;
    const char *message = NULL;
    switch (load_bmp_file(dc, file_name, &picture)) {
    case BMP_READ:
    case BMP_NO_FILE:
        return picture;
    case BMP_CANT_READ:
        message = "Can't read bitmap file";
        break;
    case BMP_INVALID:
        message = "Invalid bitmap file";
        break;
    case BMP_NO_MEMORY:
        message = "Memory Allocation Error";
        break;
    case BMP_NO_PIXEL_MEMORY:
        message = "Memory ReAllocation Error";
        break;
    case BMP_NOT_CONVERTED:
        message = "CreateDIBBitmap Failed";
        break;
    }
    MessageBoxA(owner, message, "Error", MB_OK);
    return NULL;
}

/* Bytes of one row of 16-colour pixels, whole 4-byte words. */
static DWORD page_row_bytes(int width)
{
    return ((DWORD)width * 4 + 31) / 32 * 4;
}

HGLOBAL page_dib(HDC dc, HBITMAP page, int width, int height)
{
    if (width < 1 || height < 1 || width > LARGEST_SIDE || height > LARGEST_SIDE)
        return NULL;
    DWORD row = page_row_bytes(width);
    HGLOBAL block = GlobalAlloc(GHND, PAGE_DIB_PIXELS + row * (DWORD)height);
    if (!block)
        return NULL;
    BYTE *dib = (BYTE *)GlobalLock(block);
    put32(dib, INFO_HEADER_SIZE);
    put32(dib + 4, (DWORD)width);
    put32(dib + 8, (DWORD)height);
    put16(dib + 12, 1);
    put16(dib + 14, 4);
    put32(dib + 16, BI_RGB);
    put32(dib + 20, row * (DWORD)height);
    for (int i = 0; i < 16; i++) {
        BYTE *entry = dib + INFO_HEADER_SIZE + 4 * i;
        entry[0] = standard_colours[i][2];
        entry[1] = standard_colours[i][1];
        entry[2] = standard_colours[i][0];
    }
    /* GetDIBits must not read a bitmap that a device context holds, so a memory context lends its
       page to the conversion and takes it back after. */
    HBITMAP stand_in = CreateCompatibleBitmap(dc, 1, 1);
    HGDIOBJ held = stand_in ? SelectObject(dc, stand_in) : NULL;
    int rows = GetDIBits(dc, page, 0, (UINT)height, dib + PAGE_DIB_PIXELS, (BITMAPINFO *)dib, DIB_RGB_COLORS);
    if (held)
        SelectObject(dc, held);
    if (stand_in)
        DeleteObject(stand_in);
    GlobalUnlock(block);
    if (rows != height) {
        GlobalFree(block);
        return NULL;
    }
    return block;
}

/* Writes all of it; FALSE unless every byte was written. */
static BOOL write_all(HANDLE file, const void *data, DWORD bytes)
{
    DWORD done = 0;
    return WriteFile(file, data, bytes, &done, NULL) && done == bytes;
}

static BOOL write_page_file(HANDLE file, const BYTE *dib, DWORD image_bytes)
{
    DWORD dib_bytes = PAGE_DIB_PIXELS + image_bytes;
    BYTE header[FILE_HEADER_SIZE] = { 'B', 'M' };
    put32(header + 2, FILE_HEADER_SIZE + dib_bytes);
    put32(header + 10, FILE_HEADER_SIZE + PAGE_DIB_PIXELS);
    return write_all(file, header, FILE_HEADER_SIZE) && write_all(file, dib, PAGE_DIB_PIXELS)
        && write_all(file, dib + PAGE_DIB_PIXELS, dib_bytes - PAGE_DIB_PIXELS) && FlushFileBuffers(file);
}

BOOL save_page(HWND owner, HDC dc, HBITMAP page, int width, int height, LPCSTR file_name)
{
    /* The new page is made in full beside the old one and takes its name only when complete, so
       a full disk, a read-only folder or a crash leaves the page saved before as it was. */
    char temporary[MAX_PATH];
    BOOL saved = FALSE;
    HGLOBAL block = page_dib(dc, page, width, height);
    if (block && snprintf(temporary, sizeof temporary, "%s.tmp", file_name) < (int)sizeof temporary) {
        HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (file != INVALID_HANDLE_VALUE) {
            const BYTE *dib = (const BYTE *)GlobalLock(block);
            BOOL written = write_page_file(file, dib, page_row_bytes(width) * (DWORD)height);
            GlobalUnlock(block);
            written = CloseHandle(file) && written;
            saved = written && MoveFileExA(temporary, file_name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            if (!saved)
                DeleteFileA(temporary);
        }
    }
    if (block)
        GlobalFree(block);
    if (!saved)
        MessageBoxA(owner, "Can't open bitmap file", "Error", MB_OK);
    return saved;
}
