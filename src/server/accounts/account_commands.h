#pragma once

#include "server/server_options.h"
#include "server/server_store.h"

#include <QTextStream>
#include <optional>

namespace kav::server {

// `account add|list|remove`: the exit status, or nothing when the line asks for something else.
// The password of `add` is the first line of `input`, so it never shows in a process listing.
std::optional<int> runAccountCommand(const CommandLine& line, ServerStore& store, QTextStream& input,
                                     QTextStream& out, QTextStream& err);

}  // namespace kav::server
