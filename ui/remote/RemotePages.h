// The pages the remote serves, from the module's resources: the control page at "/", the clock
// page at "/view", and the script and style sheet they share.
#pragma once

#include <optional>
#include <string_view>

#include "remote/RemoteRoutes.h"

class RemotePages {
public:
    /// The file served at `path`, if any; its bytes last as long as the program.
    static std::optional<tarvik::RemoteAsset> Asset(std::string_view path);
};
