// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/SharedLibrary.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <set>

namespace {

// The process's one list of libraries already reported, and where reports go.
struct Reports {
    std::mutex lock;
    std::set<std::string> reported;
    SharedLibrary::Report report;
};

// The list is made at the first call, so a library loaded while other globals are still being
// built can already report.
Reports& reports() {
    static Reports shared;
    return shared;
}

std::string lastLoaderError() {
    const char* error = dlerror();
    return error != nullptr ? error : "unknown error";
}

} // namespace

SharedLibrary::SharedLibrary(std::string_view soname, std::string_view feature)
    : soname_(soname), feature_(feature) {
    // RTLD_NOW resolves every symbol here, so an incomplete library fails at loading and not in
    // the middle of a later call.
    handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr)
        reportOnce(lastLoaderError());
}

void* SharedLibrary::symbol(const char* name) const {
    if (handle_ == nullptr)
        return nullptr;
    // Clears any older error, so that the text read after a failed dlsym belongs to this lookup.
    dlerror();
    void* address = dlsym(handle_, name);
    if (address == nullptr)
        reportOnce(lastLoaderError());
    return address;
}

void SharedLibrary::reportOnce(const std::string& reason) const {
    tellOnce(soname_, "no " + feature_ + " (" + reason + ")");
}

void SharedLibrary::tellOnce(const std::string& key, const std::string& message) {
    Reports& shared = reports();
    const std::scoped_lock guard(shared.lock);
    // insert gives false for a key already there. Since reportOnce uses the soname as key, a
    // library lacking two functions is reported for the first one only.
    if (!shared.reported.insert(key).second)
        return;
    // Runs with the lock held, so a report must not itself call tellOnce or setReport.
    if (shared.report)
        shared.report(message);
    else
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
}

void SharedLibrary::setReport(Report report) {
    Reports& shared = reports();
    const std::scoped_lock guard(shared.lock);
    shared.report = std::move(report);
}
