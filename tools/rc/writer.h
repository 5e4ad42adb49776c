// Writes compiled resources as the kernel's resource container, and the depfile of a run.
#pragma once

#include "resource.h"

namespace rc {

std::vector<uint8_t> container(const std::vector<Resource>& resources, bool library);

// "OUT: dep dep ...", with the spaces of names escaped as Make wants them.
std::string depfile_text(const std::string& output, const std::vector<std::string>& inputs);

}
