// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Everything a program of our window-system layer includes. No Qt header comes with it.
#include "PmDos.h"
#include "PmGpi.h"
#include "PmResources.h"
#include "PmTypes.h"
#include "PmWin.h"
