// UDP ports held by the test: sockets bound on all IPv4 addresses to a run
// of consecutive ports, released when the object ends.
#ifndef PALVO_TEST_HELD_UDP_PORTS_H
#define PALVO_TEST_HELD_UDP_PORTS_H

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <vector>

class HeldUdpPorts {
  public:
    // Holds `count` consecutive ports starting at a free base chosen at
    // random; base() is 0 when no such run could be held.
    explicit HeldUdpPorts(int count) {
        std::mt19937 pick(static_cast<unsigned>(getpid()));
        for (int attempt = 0; attempt < 200 && base_ == 0; ++attempt) {
            const int base = 20000 + static_cast<int>(pick() % 30000u);
            if (hold_run(base, count)) base_ = base;
        }
    }
    ~HeldUdpPorts() { release(); }
    HeldUdpPorts(const HeldUdpPorts &) = delete;
    HeldUdpPorts &operator=(const HeldUdpPorts &) = delete;

    int base() const { return base_; }
    // Whether the port just after the run was free when the run was taken.
    bool next_is_free() const { return next_free_; }

  private:
    static int bind_port(int port) {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        if (fd < 0) return -1;
        sockaddr_in addr;
        std::memset(&addr, 0, sizeof addr);
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_ANY);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }
    bool hold_run(int base, int count) {
        for (int i = 0; i < count; ++i) {
            const int fd = bind_port(base + i);
            if (fd < 0) {
                release();
                return false;
            }
            fds_.push_back(fd);
        }
        const int after = bind_port(base + count);
        next_free_ = after >= 0;
        if (after >= 0) close(after);
        return true;
    }
    void release() {
        for (int fd : fds_) close(fd);
        fds_.clear();
    }

    std::vector<int> fds_;
    int base_ = 0;
    bool next_free_ = false;
};

#endif
