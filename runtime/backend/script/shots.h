// Screenshots of a scripted run: a part of the screen written as a PNG file.
#pragma once

#include "core/geometry.h"
#include "core/surface.h"
#include <string>

namespace backend::script {

// Writes `area` of `screen` as an RGB PNG; pixel (x, y) of the file is point (area.left + x,
// area.top + y). Points outside the screen are black. Returns false when the file cannot be written.
bool write_png(const std::string& path, const core::Surface& screen, const core::Rect& area);

}
