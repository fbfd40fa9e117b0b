#include "RemoteModule.h"

#include "RemoteServer.h"

std::unique_ptr<RemoteService> RemoteModule::Create(RemoteHost& host) {
    return std::make_unique<RemoteServer>(host);
}
