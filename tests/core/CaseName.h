// Names parameterised cases after their `name` field, so a failure says which row it was.
#pragma once

#include <string>

inline const auto CaseName = [](const auto& info) { return std::string(info.param.name); };
