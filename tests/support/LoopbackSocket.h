#pragma once

// Socket calls the tests' loopback servers share.
namespace testsupport {

// A socket listening on 127.0.0.1:`port` (0 for an ephemeral one), or -1.
int ListenOnLoopback(int port);
// The port a bound socket has.
int PortOf(int fd);
// Whether `fd` has something to read within `timeoutMs`.
bool Readable(int fd, int timeoutMs);

}  // namespace testsupport
