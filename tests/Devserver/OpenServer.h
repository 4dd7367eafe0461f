#pragma once

#include "DevServer.h"

#include <httplib.h>

#include <memory>

namespace nv::test {

// A stand-in server without a key on a free loopback port, with a client for it; stopped when it goes.
struct OpenServer {
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<httplib::Client> client;

    OpenServer() {
        devserver::ServerConfig c;
        c.open = true;
        c.port = 0;
        server = std::make_unique<devserver::DevServer>(c);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->start());
    }
};

} // namespace nv::test
