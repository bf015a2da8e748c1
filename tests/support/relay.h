#pragma once

#include <QtGlobal>
#include <atomic>
#include <optional>
#include <thread>

namespace test {

/// Passes the traffic between the programs and a server on 127.0.0.1, and can lose the answer to a commit: the commit
/// reaches the server and is done, and the connection is cut before its answer comes back, as when the network drops
/// at that moment; or it cuts a connection at a chosen write of a step. It reads the wire protocol, so the server must
/// not encrypt it.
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

    /// Where a cut falls: at the `write`th write of any client from now on, counted from 1, and after `answer_bytes`
    /// bytes of what the server answers to it; with none, the write never reaches the server.
    struct Cut {
        int write = 1;
        std::optional<int> answer_bytes;
        Afterwards afterwards = Afterwards::back_at_once;
    };
    void cut(Cut cut);
    /// Whether the cut came, since `cut`.
    bool has_cut() const { return cut_done_; }
    /// The writes of the clients since the last `cut` or `count_writes`.
    int writes() const { return writes_; }
    void count_writes() {
        writes_ = 0;
        cut_at_ = 0;
    }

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
    std::atomic<int> writes_ = 0;
    /// The write at which the next cut falls, 0 for none.
    std::atomic<int> cut_at_ = 0;
    std::atomic<int> cut_answer_bytes_ = -1;
    std::atomic<bool> cut_then_down_ = false;
    std::atomic<bool> cut_done_ = false;
    std::thread thread_;
};

}  // namespace test
