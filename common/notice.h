/* The notice that follows the first line of every About box of the suite. */
#ifndef BRIMBLE_COMMON_NOTICE_H
#define BRIMBLE_COMMON_NOTICE_H

#define ABOUT_NOTICE "\n\n\n    Copyright (c) 2026\n    The Brimble Makers\n    All Rights Reserved"

#endif
