/*
 * Gives the core one process-wide way to reach the user: the free functions forward to the
 * installed IUserInteraction. One must be installed before a dialog is asked for; code that may
 * run without it tests HasUserInteraction first, as PumpEvents does.
 */
#include "core/UserInteraction.h"

#include "core/InstallPoint.h"

namespace {

constinit TInstallPoint<IUserInteraction> InstalledInteraction(u"No user interaction installed");

} // namespace

IUserInteraction* SetUserInteraction(IUserInteraction* interaction) {
    return InstalledInteraction.Install(interaction);
}

IUserInteraction& UserInteraction() {
    return InstalledInteraction.Installed();
}

bool HasUserInteraction() {
    return InstalledInteraction.HasInstalled();
}

void ShowWarning(const String& text) {
    UserInteraction().ShowWarning(text);
}

void ShowError(const String& text) {
    UserInteraction().ShowError(text);
}

bool Confirm(const String& text) {
    return UserInteraction().Confirm(text);
}

bool ConfirmWarning(const String& text) {
    return UserInteraction().ConfirmWarning(text);
}
