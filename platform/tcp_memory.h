// Local header of the socket layer: the in-memory backend behind tcp.h's functions while tests
// have switched it on.
#pragma once

#include "platform/tcp.h"

namespace plat::memtcp {

bool active();
SocketHandle listen(std::uint16_t port);
SocketHandle connect(std::uint16_t port);
bool send(SocketHandle s, const void* data, std::size_t size);
std::size_t available(SocketHandle s);
std::size_t receive(SocketHandle s, void* data, std::size_t size);
void close(SocketHandle s);
std::string address(SocketHandle s);
std::uint16_t localPort(SocketHandle s);
bool pump(int timeoutMs);

} // namespace plat::memtcp
