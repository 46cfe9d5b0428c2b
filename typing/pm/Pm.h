// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Everything a program of our window-system layer includes. No Qt header comes with it.
#include "pm/PmDos.h"
#include "pm/PmGpi.h"
#include "pm/PmResources.h"
#include "pm/PmTypes.h"
#include "pm/PmWin.h"
