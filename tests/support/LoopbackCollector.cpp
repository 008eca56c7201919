/*
 * Runs a small HTTP server on a background thread that records posted event batches for tests. The
 * thread takes one client at a time, reads its request, stores the events under the mutex and
 * answers, while the test thread reads copies or waits on the condition variable. Stop joins the
 * thread before it closes the listener, and Start reopens the same port with everything recorded
 * so far kept.
 */
#include "support/LoopbackCollector.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "support/LoopbackSocket.h"

namespace testsupport {
namespace {

// The declared body length of a request head, or 0.
std::size_t ContentLength(const std::string& head) {
  // Both spellings are 15 characters long, hence the fixed offset below; strtoul skips the space
  // before the number.
  for (const char* name : {"Content-Length:", "content-length:"}) {
    std::size_t at = head.find(name);
    if (at != std::string::npos) return std::strtoul(head.c_str() + at + 15, nullptr, 10);
  }
  return 0;
}

}  // namespace

LoopbackCollector::LoopbackCollector() {
  _listener = ListenOnLoopback(0);
  _port = _listener >= 0 ? PortOf(_listener) : 0;
  _thread = std::thread([this] { Serve(); });
}

LoopbackCollector::~LoopbackCollector() {
  Stop();
}

void LoopbackCollector::Stop() {
  _stop = true;
  if (_thread.joinable()) _thread.join();
  if (_listener >= 0) ::close(_listener);
  _listener = -1;
}

void LoopbackCollector::Start() {
  if (_listener >= 0) return;
  _listener = ListenOnLoopback(_port);
  // Stop left the flag set, and a thread started before it is cleared could leave Serve at once.
  _stop = false;
  _thread = std::thread([this] { Serve(); });
}

void LoopbackCollector::Serve() {
  while (!_stop) {
    if (_listener < 0 || !Readable(_listener, 20)) continue;
    int client = ::accept(_listener, nullptr, nullptr);
    if (client < 0) continue;
    Answer(client);
    ::close(client);
  }
}

void LoopbackCollector::Answer(int client) {
  std::string request;
  char buffer[4096];
  std::size_t headEnd = std::string::npos;
  while (Readable(client, 2000)) {
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
    if (headEnd == std::string::npos) headEnd = request.find("\r\n\r\n");
    // A request may arrive in pieces: with the head ending at byte 100 and a declared length of
    // 50, reading goes on until 154 bytes are in.
    if (headEnd != std::string::npos &&
        request.size() >= headEnd + 4 + ContentLength(request.substr(0, headEnd)))
      break;
  }
  if (headEnd == std::string::npos) return;
  ++_attempts;
  // Read once, so that keeping the batch and the status sent back agree even if SetStatus runs
  // meanwhile.
  const int status = _status;
  if (status == 200) {
    auto body = nlohmann::ordered_json::parse(request.substr(headEnd + 4), nullptr, false);
    if (body.is_discarded() || !body.contains("events")) return;
    // Stored before the reply goes out, so a client that has its 200 can count on the events being
    // recorded.
    std::lock_guard lock(_mutex);
    for (const auto& e : body["events"]) _events.push_back(e);
    _dropped += body.value("dropped", std::int64_t{0});
    ++_batches;
    _arrived.notify_all();
  }
  const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                            (status == 200 ? " OK" : " Error") +
                            "\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}";
  ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

std::vector<nlohmann::ordered_json> LoopbackCollector::Events() const {
  std::lock_guard lock(_mutex);
  return _events;
}

std::int64_t LoopbackCollector::Dropped() const {
  std::lock_guard lock(_mutex);
  return _dropped;
}

bool LoopbackCollector::WaitForEvents(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(_mutex);
  return _arrived.wait_for(lock, timeout, [&] { return _events.size() >= count; });
}

}  // namespace testsupport
