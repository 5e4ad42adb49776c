// The Win32 subset of the Brimble runtime: everything a program of the suite includes.
#pragma once

#include "windef.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "mmsystem.h"
#include "commdlg.h"
