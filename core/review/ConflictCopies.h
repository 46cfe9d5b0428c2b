// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The copies a sync tool leaves beside a file that two machines changed while apart: it keeps
// one version under the file's name and the other under a conflict name.
#include <string>
#include <string_view>
#include <vector>

// Whether name is a conflict copy's name for the file named original (both without their
// directory): Syncthing's "STEM.sync-conflict-20270105-020000-ABCDEFG.EXT", Nextcloud's and
// ownCloud's "STEM (conflicted copy 2027-01-05 020000).EXT", Dropbox's "STEM (Laptop's
// conflicted copy 2027-01-05).EXT", where EXT is what follows the original's last dot.
bool isConflictCopyName(std::string_view name, std::string_view original);

// The conflict copies beside the file at path that are regular files (no links), by name; none
// when its directory cannot be read.
std::vector<std::string> conflictCopiesOf(const std::string& path);

// A name as the shell takes it back whole: in single quotes where it needs them.
std::string shellWord(std::string_view text);
