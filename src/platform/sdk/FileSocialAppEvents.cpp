/*
 * Reports initialisation and app activations by appending JSON lines to a file, with `done` called
 * before Init returns.
 */
#include "platform/sdk/FileSocialAppEvents.h"

#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace bulwark {

void FileSocialAppEvents::Init(std::function<void()> done) {
    initialized_ = true;
    Append("init");
    if (done) done();
}

void FileSocialAppEvents::ActivateApp() {
    ++activations_;
    Append("activate_app");
}

void FileSocialAppEvents::Append(std::string_view event) {
    std::ofstream out(file_, std::ios::app);
    out << "{\"event\":\"" << event << "\"}\n";
    out.flush();
    // One check covers a failed open, write or flush.
    if (!out) Log::Error("Cannot write app events to " + file_.string());
}

}  // namespace bulwark
