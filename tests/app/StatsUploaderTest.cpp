/*
 * Tests StatsUploader over real sockets on the loopback address. LoopbackServer binds a
 * system-chosen port, answers on a background thread, and keeps each request's first line and the
 * rest for the test to check. Data and Audio build one record of each kind. Upload is given a base
 * URL, a client id, the records, a number compared against each record's executionNum, and in one
 * test a time budget. One test uses a bare listener that never answers to check that the budget
 * covers the whole upload.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/StatsUploader.h"

namespace ostrel {
namespace {

// A loopback HTTP server that answers "200 OK" to a set number of
// requests, records their request lines, then stops listening, so that
// later requests are refused.
class LoopbackServer {
 public:
  // answers is how many requests get a reply; after that Serve closes the listener, so later
  // connections are refused.
  explicit LoopbackServer(int answers) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 in the zeroed address lets the system pick a free port, which getsockname reads back
    // for Url.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 8);
    thread_ = std::thread([this, answers] { Serve(answers); });
  }
  // stop_ ends the serve loop within one 50 ms poll. Joining before the close ensures the thread
  // is no longer using the listener, and Serve may already have closed it and set it to -1.
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    if (listener_ >= 0) close(listener_);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::vector<std::string> requests;  // the request lines
  std::vector<std::string> headers;   // everything after them

 private:
  void Serve(int answers) {
    // Polling with a 50 ms timeout, instead of blocking in accept, lets the loop notice stop_
    // between waits.
    for (int served = 0; served < answers && !stop_;) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[2048];
      // Reads until the blank line that ends the headers, giving up after 5 s of silence or on end
      // of stream. A request cut short is still recorded.
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd c{client, POLLIN, 0};
        if (poll(&c, 1, 5000) <= 0) break;
        ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      requests.push_back(request.substr(0, request.find("\r\n")));
      // Keeping the leading CRLF lets each header be searched for as "\r\nName: value\r\n", even
      // the first one.
      headers.push_back(request.substr(request.find("\r\n")));
      const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      // sizeof counts the array's terminating null, which is not sent.
      ssize_t ignored = write(client, reply, sizeof reply - 1);
      (void)ignored;
      close(client);
      ++served;
    }
    // Reached once the set number of answers is served, or on stop; connections after that are
    // refused instead of left pending.
    close(listener_);
    listener_ = -1;
  }

  int listener_ = -1;
  int port_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

RSStats Data() {
  RSStats r;
  r.calcType = 0;
  r.actualSize = 734003100;
  r.mediaSize = 734003200;
  r.iterationNum = 1234;
  r.timeElapsed = 0.25;
  r.executionNum = 5;
  r.exitType = 4;
  return r;
}

RSStats Audio() {
  RSStats r;
  r.calcType = 10;
  r.actualAudioLength = 4790.125;
  r.mediaAudioLength = 4795.02;
  // 3000000000 exceeds the largest 32-bit signed value (2147483647). The expected request carries
  // it intact, and 10.00004 shows four-decimal rounding as 10.0000.
  r.iterationNum = 3000000000;
  r.timeElapsed = 10.00004;
  r.executionNum = 7;
  r.exitType = 5;
  return r;
}

const char* kId = "0123456789abcdef0123456789abcdef";

TEST(StatsUploader, SendsEveryUnsentRecordInOrder) {
  LoopbackServer server(3);
  RSStats old = Data();
  old.executionNum = 3;
  std::string base = server.Url() + "rsstats.php?sClientID=";
  // With 4 as the fourth argument, the records numbered 5 and 7 go out in list order and old,
  // numbered 3, is skipped, so the server sees two requests.
  EXPECT_TRUE(StatsUploader::Upload(base, kId, {Data(), old, Audio()}, 4));
  ASSERT_EQ(server.requests.size(), 2u);
  EXPECT_NE(server.headers[0].find("\r\nUser-Agent: Ostrel\r\n"), std::string::npos);
  EXPECT_NE(server.headers[0].find("\r\nCache-Control: no-cache\r\n"), std::string::npos);
  // Doubles are written with four decimals, so 0.25 becomes 0.2500. A data record's audio lengths
  // and an audio record's byte sizes go out as zeros.
  EXPECT_EQ(server.requests[0],
            std::string("GET /rsstats.php?sClientID=") + kId +
                "&sVersion=3.0.1&iCalcType=0&hActualSize=734003100&hMediaSize=734003200"
                "&dActualAudioLength=0.0000&dMediaAudioLength=0.0000&hIterationNum=1234"
                "&dTimeElapsed=0.2500&iExecutionNum=5&iExitType=4 HTTP/1.1");
  EXPECT_EQ(server.requests[1],
            std::string("GET /rsstats.php?sClientID=") + kId +
                "&sVersion=3.0.1&iCalcType=10&hActualSize=0&hMediaSize=0"
                "&dActualAudioLength=4790.1250&dMediaAudioLength=4795.0200"
                "&hIterationNum=3000000000&dTimeElapsed=10.0000&iExecutionNum=7&iExitType=5 "
                "HTTP/1.1");
}

TEST(StatsUploader, TheFirstFailureEndsTheUpload) {
  LoopbackServer server(1);
  std::string base = server.Url() + "rsstats.php?sClientID=";
  // The server answers once and then closes. The second request is refused, the third is never
  // tried, and the call returns false.
  EXPECT_FALSE(StatsUploader::Upload(base, kId, {Data(), Audio(), Data()}, 0));
  EXPECT_EQ(server.requests.size(), 1u);
}

// A server that takes the requests and never answers: the whole upload
// has one budget, not one timeout per record, and running out of it is a
// failure like any other.
TEST(StatsUploader, ASilentServerCostsOneBudgetForAllRecords) {
  // Connections queue in the backlog but are never accepted or answered, so every request waits
  // for a reply that never comes.
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  ASSERT_EQ(listen(listener, 16), 0);
  const std::string base =
      "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/rsstats.php?sClientID=";
  const auto start = std::chrono::steady_clock::now();
  std::vector<RSStats> six(6, Data());
  // The fifth argument, 0.3 s, is the budget for the whole upload of six records.
  EXPECT_FALSE(StatsUploader::Upload(base, kId, six, 0, 0.3));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // One request's own limit is 10 s; six of them would take a minute.
  EXPECT_LT(seconds, 9.0);
  close(listener);
}

TEST(StatsUploader, NoRecordsIsASuccessWithoutRequests) {
  LoopbackServer server(1);
  // An empty list returns true without connecting.
  EXPECT_TRUE(StatsUploader::Upload(server.Url() + "rsstats.php?sClientID=", kId, {}, 0));
  EXPECT_TRUE(server.requests.empty());
}

TEST(StatsUploader, BaseUrlComesFromTheEnvironment) {
  setenv("OSTREL_STATS_URL", "http://127.0.0.1:9/stats", 1);
  // A base without a trailing slash gets one before rsstats.php?sClientID= is appended.
  EXPECT_EQ(StatsUploader::BaseUrl(), "http://127.0.0.1:9/stats/rsstats.php?sClientID=");
  unsetenv("OSTREL_STATS_URL");
  // With the variable unset a built-in base is used; only its ending, the 22 characters of
  // "rsstats.php?sClientID=", is checked.
  EXPECT_EQ(StatsUploader::BaseUrl().rfind("rsstats.php?sClientID="),
            StatsUploader::BaseUrl().size() - 22);
}

}  // namespace
}  // namespace ostrel
