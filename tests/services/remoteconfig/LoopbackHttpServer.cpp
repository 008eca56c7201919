/*
 * Serves the canned response from one worker thread that accepts, reads, waits while held and then
 * writes. Connections are taken one after another, so a held request also delays later ones. The
 * test thread steers the worker through the mutex-guarded held flag and the atomic stop flag.
 */
#include "services/remoteconfig/LoopbackHttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "support/LoopbackSocket.h"

namespace testsupport {
namespace {

// Bounds the accept loop and a held answer separately, each from its own start.
constexpr auto kLifetime = std::chrono::seconds(20);

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 429:
      return "Too Many Requests";
    default:
      return "Error";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Response response) : _response(std::move(response)) {
  _listener = ListenOnLoopback(0);
  // Without a listener no thread starts and the port stays 0; the destructor checks for both.
  if (_listener < 0) return;
  _port = PortOf(_listener);
  _thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Stop is set before the release, so a worker woken from a hold gives up instead of answering.
  _stop = true;
  Release();
  if (_thread.joinable()) _thread.join();
  if (_listener >= 0) ::close(_listener);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackHttpServer::Hold() {
  std::lock_guard lock(_mutex);
  _held = true;
}

void LoopbackHttpServer::Release() {
  {
    std::lock_guard lock(_mutex);
    _held = false;
  }
  _released.notify_all();
}

int LoopbackHttpServer::ClosedPort() {
  int fd = ListenOnLoopback(0);
  int port = PortOf(fd);
  ::close(fd);
  return port;
}

void LoopbackHttpServer::Serve() {
  auto deadline = std::chrono::steady_clock::now() + kLifetime;
  while (!_stop && std::chrono::steady_clock::now() < deadline) {
    // The short wait brings the loop back to the stop flag, so the destructor's join is not stuck
    // behind accept.
    if (!Readable(_listener, 20)) continue;
    int client = ::accept(_listener, nullptr, nullptr);
    if (client < 0) continue;
    Answer(client);
    ::close(client);
  }
}

void LoopbackHttpServer::Answer(int client) {
  std::string request;
  char buffer[1024];
  // Searches all text so far, so a blank line split across two reads is still found.
  while (request.find("\r\n\r\n") == std::string::npos && Readable(client, 2000)) {
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  // Counted before the hold, so a test can see that a held request has arrived.
  ++_requests;
  if (!WaitUntilReleased()) return;
  std::string out = "HTTP/1.1 " + std::to_string(_response.Status) + " " +
                    Reason(_response.Status) + "\r\nConnection: close\r\n";
  for (const auto& header : _response.Headers) out += header + "\r\n";
  if (_response.SendLength)
    out += "Content-Length: " + std::to_string(_response.Body.size()) + "\r\n";
  out += "\r\n" + _response.Body;
  ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
}

bool LoopbackHttpServer::WaitUntilReleased() {
  std::unique_lock lock(_mutex);
  _released.wait_for(lock, kLifetime, [this] { return !_held || _stop; });
  return !_stop;
}

}  // namespace testsupport
