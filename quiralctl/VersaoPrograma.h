// The programs' version, as the package carries it ("quiralctl --version").
#pragma once

namespace quiralctl {

// The package's version ("1.0.N"); "desenvolvimento" in a build that makes no package.
const char* versao_programa();

}  // namespace quiralctl
