#pragma once

#include <QtGlobal>
#include <atomic>
#include <thread>

namespace test {

/// Passes the traffic between the programs and a server on 127.0.0.1, and can lose the answer to a commit: the commit
/// reaches the server and is done, and the connection is cut before its answer comes back, as when the network drops
/// at that moment. It reads the wire protocol, so the server must not encrypt it.
class Relay {
public:
    explicit Relay(quint16 server_port);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    quint16 port() const { return port_; }

    /// What the network does once the answer is lost.
    enum class Afterwards { back_at_once, down };
    /// The next commit of any connection goes through, and its connection is cut once the server has answered it.
    /// `down` refuses every connection from then on, until `come_back`.
    void lose_next_commit_answer(Afterwards afterwards = Afterwards::back_at_once);
    /// Whether an answer was lost since `lose_next_commit_answer`.
    bool has_lost_an_answer() const { return lost_; }
    void come_back() { down_ = false; }

private:
    struct Pair;
    void run();

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    quint16 port_ = 0;
    quint16 server_port_;
    std::atomic<bool> armed_ = false;
    std::atomic<bool> then_down_ = false;
    std::atomic<bool> lost_ = false;
    std::atomic<bool> down_ = false;
    std::thread thread_;
};

}  // namespace test
