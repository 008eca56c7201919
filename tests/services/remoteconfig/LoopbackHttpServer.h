#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A one-thread HTTP server on 127.0.0.1 with an ephemeral port that answers every request
// with the same canned response. It stops when destroyed, or by itself after a few seconds
// so a failing test cannot hang on it.
class LoopbackHttpServer {
 public:
  struct Response {
    int Status = 200;
    std::string Body = {};
    std::vector<std::string> Headers = {};
    // Without a length the body ends when the connection closes.
    bool SendLength = true;
  };

  explicit LoopbackHttpServer(Response response);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return _port; }
  std::string Url(const std::string& path = "/config.json") const;
  int Requests() const { return _requests; }

  // While held, requests are read but not answered.
  void Hold();
  void Release();

  // A loopback port that nothing listens on.
  static int ClosedPort();

 private:
  void Serve();
  void Answer(int client);
  bool WaitUntilReleased();

  Response _response;
  int _listener = -1;
  int _port = 0;
  std::atomic<int> _requests{0};
  std::atomic<bool> _stop{false};
  std::mutex _mutex;
  std::condition_variable _released;
  bool _held = false;
  std::thread _thread;
};

}  // namespace testsupport
