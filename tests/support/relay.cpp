#include "support/relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <list>
#include <optional>

#include "platform/text/failure.h"

namespace test {
namespace {

// Operations of the wire protocol, each a big-endian word, as are all its numbers.
constexpr quint32 op_response = 9;
constexpr quint32 op_commit = 30;
constexpr quint32 op_dummy = 71;

/// The operations that a client may send ahead of a commit in the same write, since they wait for no answer of
/// their own, with their lengths: the release of a statement, a transaction, a request or a blob.
std::optional<int> length_sent_ahead(quint32 operation) {
    switch (operation) {
        case 28:  // release
        case 31:  // rollback
        case 38:  // cancel blob
        case 39:  // close blob
        case 50:  // commit retaining
        case op_commit: return 8;
        case 67: return 12;  // free statement
        default: return std::nullopt;
    }
}

quint32 word_at(const QByteArray& bytes, qsizetype at) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint32{data[0]} << 24 | quint32{data[1]} << 16 | quint32{data[2]} << 8 | data[3];
}

/// The number of packets of a client's write that ends with a commit; nothing for any other write.
std::optional<int> packets_of_commit(const QByteArray& sent) {
    int packets = 0;
    quint32 last = 0;
    for (qsizetype at = 0; at < sent.size(); ++packets) {
        if (sent.size() - at < 4) return std::nullopt;
        last = word_at(sent, at);
        const auto length = length_sent_ahead(last);
        if (!length || at + *length > sent.size()) return std::nullopt;
        at += *length;
    }
    if (last != op_commit) return std::nullopt;
    return packets;
}

/// A counted text: its length, its bytes, and padding to a whole word.
std::optional<qsizetype> after_counted(const QByteArray& bytes, qsizetype at) {
    if (bytes.size() - at < 4) return std::nullopt;
    const qsizetype end = at + 4 + ((word_at(bytes, at) + 3) & ~3u);
    return end <= bytes.size() ? std::optional{end} : std::nullopt;
}

/// The end of the whole answer that begins at `at`, if it has all come: an operation, and for a response its
/// object, blob id, data and status.
std::optional<qsizetype> after_answer(const QByteArray& bytes, qsizetype at) {
    if (bytes.size() - at < 4) return std::nullopt;
    const quint32 operation = word_at(bytes, at);
    if (operation == op_dummy) return at + 4;
    // Anything else ends the exchange here, as an answer would.
    if (operation != op_response) return bytes.size();
    auto end = after_counted(bytes, at + 16);
    while (end) {
        if (bytes.size() - *end < 4) return std::nullopt;
        const quint32 argument = word_at(bytes, *end);
        if (argument == 0) return *end + 4;
        // A text of the status (string, cstring, interpreted, SQL state) is counted; every other argument is a word.
        const bool text = argument == 2 || argument == 3 || argument == 5 || argument == 19;
        end =
            text ? after_counted(bytes, *end + 4) : (bytes.size() - *end >= 8 ? std::optional{*end + 8} : std::nullopt);
    }
    return std::nullopt;
}

bool send_all(int socket, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= sent;
    }
    return true;
}

}  // namespace

/// A client's connection and the relay's own to the server, for it.
struct Relay::Pair {
    int client = -1;
    int server = -1;
    /// Once its commit went through: the answers still to come, and what has come of them.
    int answers_to_lose = 0;
    QByteArray answered;
    /// Once a cut's write went through: the bytes of the answers that still pass before the cut.
    std::optional<qsizetype> passing;

    ~Pair() {
        ::close(client);
        ::close(server);
    }
};

Relay::Relay(quint16 server_port) : server_port_{server_port} {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
        throw Failure{"The relay cannot listen."};
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread{[this] { run(); }};
}

Relay::~Relay() {
    ::write(wake_[1], "x", 1);
    thread_.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void Relay::lose_next_commit_answer(Afterwards afterwards) {
    lost_ = false;
    then_down_ = afterwards == Afterwards::down;
    armed_ = true;
}

void Relay::cut(Cut cut) {
    cut_done_ = false;
    writes_ = 0;
    cut_answer_bytes_ = cut.answer_bytes.value_or(-1);
    cut_then_down_ = cut.afterwards == Afterwards::down;
    cut_at_ = cut.write;
}

void Relay::run() {
    std::list<Pair> pairs;
    char buffer[65536];
    for (;;) {
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            watched.push_back({pair.client, POLLIN, 0});
            watched.push_back({pair.server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0) continue;
        if (watched[0].revents) return;
        // The sockets of the pairs follow the two of the relay, in the order of the pairs.
        auto polled = watched.begin() + 2;
        for (auto pair = pairs.begin(); pair != pairs.end(); polled += 2) {
            bool cut = false;
            if (polled[0].revents) {
                const ssize_t got = ::recv(pair->client, buffer, sizeof buffer, 0);
                const QByteArray sent{buffer, got > 0 ? got : 0};
                if (const auto packets = packets_of_commit(sent); packets && armed_.exchange(false)) {
                    pair->answers_to_lose = *packets;
                    // Before the client hears of the cut, so that it cannot come back in between.
                    if (then_down_) down_ = true;
                }
                if (got > 0 && ++writes_ == cut_at_) {
                    cut_at_ = 0;
                    if (cut_then_down_) down_ = true;
                    if (cut_answer_bytes_ < 0) {
                        cut_done_ = true;
                        pairs.erase(pair++);
                        continue;
                    }
                    pair->passing = cut_answer_bytes_.load();
                }
                cut = got <= 0 || !send_all(pair->server, sent.constData(), sent.size());
            }
            if (!cut && polled[1].revents && pair->passing) {
                const ssize_t got = ::recv(pair->server, buffer, sizeof buffer, 0);
                const qsizetype passed = std::min<qsizetype>(std::max<ssize_t>(got, 0), *pair->passing);
                *pair->passing -= passed;
                send_all(pair->client, buffer, passed);
                if (got <= 0 || *pair->passing == 0) {
                    cut_done_ = true;
                    pairs.erase(pair++);
                    continue;
                }
                pair = std::next(pair);
                continue;
            }
            if (!cut && polled[1].revents) {
                const ssize_t got = ::recv(pair->server, buffer, sizeof buffer, 0);
                cut = got <= 0;
                if (!cut && pair->answers_to_lose == 0) {
                    cut = !send_all(pair->client, buffer, got);
                } else if (!cut) {
                    pair->answered.append(buffer, got);
                    qsizetype at = 0;
                    while (pair->answers_to_lose > 0) {
                        const auto end = after_answer(pair->answered, at);
                        if (!end) break;
                        at = *end;
                        --pair->answers_to_lose;
                    }
                    pair->answered.remove(0, at);
                    if (pair->answers_to_lose == 0) {
                        cut = true;
                        lost_ = true;
                    }
                }
            }
            pair = cut ? pairs.erase(pair) : std::next(pair);
        }
        // Last, as it adds a pair that was not watched.
        if (watched[1].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0 && down_) {
                ::close(client);
            } else if (client >= 0) {
                Pair& pair = pairs.emplace_back();
                pair.client = client;
                pair.server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_in server{.sin_family = AF_INET,
                                         .sin_port = htons(server_port_),
                                         .sin_addr = {htonl(INADDR_LOOPBACK)},
                                         .sin_zero = {}};
                if (::connect(pair.server, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
                    pairs.pop_back();
            }
        }
    }
}

}  // namespace test
