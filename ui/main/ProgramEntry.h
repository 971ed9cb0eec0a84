#pragma once
// The start of the main program. Only one copy runs at a time: the first
// holds the single-instance lock until it ends.

namespace platform {
class InstanceLock;
}

// Runs the program on the application object that main() created after
// trying the lock. When another copy holds the lock: says that the program
// runs already and returns 0. When the lock could not be tried: names the
// lock file and the system's reason, and returns 1. Otherwise: finishes
// what a restore cut short left, and when that fails, says so and returns
// 1; then creates the main window and the Find window, shows the main
// window and runs the message loop until it closes. An exception that
// reaches this level is shown like one that reaches the event loop.
int RunContracts(const platform::InstanceLock& lock);
