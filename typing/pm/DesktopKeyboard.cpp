// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pm/DesktopKeyboard.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace pm {

namespace {

// The root window's _XKB_RULES_NAMES: rules, model, layouts, variants and options, each ended
// by a NUL byte; layouts and variants are lists apart by commas.
std::vector<std::string> RulesNames(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem == 0)
        return {};
    constexpr std::string_view Name = "_XKB_RULES_NAMES";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(Name.size()), Name.data()),
            nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, screens.data->root, atom->atom,
                                                XCB_ATOM_STRING, 0, 1024),
                               nullptr),
        &std::free);
    if (!property || property->format != 8)
        return {};
    const std::string_view value(
        static_cast<const char*>(xcb_get_property_value(property.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
    std::vector<std::string> fields;
    for (std::size_t start = 0; start < value.size();) {
        const std::size_t end = std::min(value.find('\0', start), value.size());
        fields.emplace_back(value.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string FirstOf(const std::string& list) {
    return list.substr(0, list.find(','));
}

} // namespace

XkbLayoutName DesktopKeyboardLayout() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr)
        return {};
    const std::vector<std::string> fields = RulesNames(x11->connection());
    if (fields.size() < 3)
        return {};
    return {FirstOf(fields[2]), fields.size() > 3 ? FirstOf(fields[3]) : std::string()};
}

} // namespace pm
