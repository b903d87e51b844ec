// A folder that ignores letter case, as an SMB share or a case-folding disk does, for tests:
// a FUSE passthrough of BACKING mounted at MOUNTPOINT in which a name finds the entry that
// equals it without regard to case (ASCII letters), a new file takes the spelling it is
// made with, and a rename to another spelling of the same entry changes only its spelling.
// Inode numbers are the backing files' own, so device and inode tell one file.
//
// Usage: casefold-fs BACKING MOUNTPOINT   (runs in the foreground until unmounted)

#define FUSE_USE_VERSION 31

#include <fuse3/fuse.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

std::string gBacking;

// The backing path of a name in an existing backing folder: an entry of that spelling, else
// the first whose name equals it without regard to case, else the name as given (a new
// entry). found says whether an entry was there.
std::string Entry(const std::string& folder, const std::string& name, bool& found) {
    struct stat st {};
    std::string exact = folder + "/" + name;
    if (::lstat(exact.c_str(), &st) == 0) {
        found = true;
        return exact;
    }
    found = false;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            if (::strcasecmp(e->d_name, name.c_str()) == 0) {
                found = true;
                exact = folder + "/" + e->d_name;
                break;
            }
        }
        ::closedir(dir);
    }
    return exact;
}

// The backing path of a mounted path, each component found without regard to case.
std::string Real(const char* path, bool* lastFound = nullptr) {
    std::string out = gBacking;
    std::string rest = path;
    bool found = true;
    size_t pos = 0;
    while (pos < rest.size()) {
        while (pos < rest.size() && rest[pos] == '/') {
            ++pos;
        }
        if (pos >= rest.size()) {
            break;
        }
        size_t end = rest.find('/', pos);
        std::string name = rest.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        out = Entry(out, name, found);
        pos = end == std::string::npos ? rest.size() : end;
    }
    if (lastFound) {
        *lastFound = found;
    }
    return out;
}

int Err(int rc) {
    return rc < 0 ? -errno : rc;
}

void* Init(fuse_conn_info*, fuse_config* cfg) {
    cfg->use_ino = 1;
    // Every name is asked again: the kernel's cache keeps spellings apart.
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info* fi) {
    if (fi) {
        return Err(::fstat(int(fi->fh), st));
    }
    return Err(::lstat(Real(path).c_str(), st));
}

int Access(const char* path, int mask) {
    return Err(::access(Real(path).c_str(), mask));
}

int ReadLink(const char* path, char* buf, size_t size) {
    ssize_t n = ::readlink(Real(path).c_str(), buf, size - 1);
    if (n < 0) {
        return -errno;
    }
    buf[n] = '\0';
    return 0;
}

int ReadDir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
    DIR* dir = ::opendir(Real(path).c_str());
    if (!dir) {
        return -errno;
    }
    while (dirent* e = ::readdir(dir)) {
        struct stat st {};
        st.st_ino = e->d_ino;
        st.st_mode = mode_t(e->d_type) << 12;
        if (fill(buf, e->d_name, &st, 0, fuse_fill_dir_flags(0))) {
            break;
        }
    }
    ::closedir(dir);
    return 0;
}

int MkNod(const char* path, mode_t mode, dev_t rdev) {
    bool found = false;
    std::string real = Real(path, &found);
    if (found) {
        return -EEXIST;
    }
    return Err(S_ISFIFO(mode) ? ::mkfifo(real.c_str(), mode) : ::mknod(real.c_str(), mode, rdev));
}

int MkDir(const char* path, mode_t mode) {
    bool found = false;
    std::string real = Real(path, &found);
    return found ? -EEXIST : Err(::mkdir(real.c_str(), mode));
}

int Unlink(const char* path) {
    return Err(::unlink(Real(path).c_str()));
}

int RmDir(const char* path) {
    return Err(::rmdir(Real(path).c_str()));
}

int SymLink(const char* target, const char* path) {
    return Err(::symlink(target, Real(path).c_str()));
}

int Link(const char* from, const char* to) {
    bool found = false;
    std::string real = Real(to, &found);
    return found ? -EEXIST : Err(::link(Real(from).c_str(), real.c_str()));
}

int Rename(const char* from, const char* to, unsigned int flags) {
    if (flags != 0) {
        return -EINVAL;
    }
    const std::string source = Real(from);
    bool found = false;
    const std::string existing = Real(to, &found);
    // The new spelling, in the folder where the target goes.
    std::string spelled = existing.substr(0, existing.find_last_of('/') + 1) +
                          std::string(std::strrchr(to, '/') + 1);
    if (found && existing != source && ::rename(source.c_str(), existing.c_str()) != 0) {
        return -errno;  // over another entry: it is replaced
    }
    const std::string now = found && existing != source ? existing : source;
    return now == spelled ? 0 : Err(::rename(now.c_str(), spelled.c_str()));
}

int ChMod(const char* path, mode_t mode, fuse_file_info*) {
    return Err(::chmod(Real(path).c_str(), mode));
}

int ChOwn(const char* path, uid_t uid, gid_t gid, fuse_file_info*) {
    return Err(::lchown(Real(path).c_str(), uid, gid));
}

int Truncate(const char* path, off_t size, fuse_file_info* fi) {
    return fi ? Err(::ftruncate(int(fi->fh), size)) : Err(::truncate(Real(path).c_str(), size));
}

int UTimeNs(const char* path, const timespec tv[2], fuse_file_info*) {
    return Err(::utimensat(AT_FDCWD, Real(path).c_str(), tv, AT_SYMLINK_NOFOLLOW));
}

int Create(const char* path, mode_t mode, fuse_file_info* fi) {
    bool found = false;
    std::string real = Real(path, &found);
    if (found && (fi->flags & O_EXCL)) {
        return -EEXIST;
    }
    int fd = ::open(real.c_str(), fi->flags & ~O_EXCL, mode);
    if (fd < 0) {
        return -errno;
    }
    fi->fh = uint64_t(fd);
    return 0;
}

int Open(const char* path, fuse_file_info* fi) {
    int fd = ::open(Real(path).c_str(), fi->flags);
    if (fd < 0) {
        return -errno;
    }
    fi->fh = uint64_t(fd);
    return 0;
}

int Read(const char*, char* buf, size_t size, off_t offset, fuse_file_info* fi) {
    ssize_t n = ::pread(int(fi->fh), buf, size, offset);
    return n < 0 ? -errno : int(n);
}

int Write(const char*, const char* buf, size_t size, off_t offset, fuse_file_info* fi) {
    ssize_t n = ::pwrite(int(fi->fh), buf, size, offset);
    return n < 0 ? -errno : int(n);
}

int StatFs(const char* path, struct statvfs* st) {
    return Err(::statvfs(Real(path).c_str(), st));
}

int Release(const char*, fuse_file_info* fi) {
    ::close(int(fi->fh));
    return 0;
}

int FSync(const char*, int dataOnly, fuse_file_info* fi) {
    return Err(dataOnly ? ::fdatasync(int(fi->fh)) : ::fsync(int(fi->fh)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: casefold-fs BACKING MOUNTPOINT\n");
        return 2;
    }
    char* backing = ::realpath(argv[1], nullptr);
    if (!backing) {
        std::perror(argv[1]);
        return 1;
    }
    gBacking = backing;
    fuse_operations ops {};
    ops.init = Init;
    ops.getattr = GetAttr;
    ops.access = Access;
    ops.readlink = ReadLink;
    ops.readdir = ReadDir;
    ops.mknod = MkNod;
    ops.mkdir = MkDir;
    ops.unlink = Unlink;
    ops.rmdir = RmDir;
    ops.symlink = SymLink;
    ops.link = Link;
    ops.rename = Rename;
    ops.chmod = ChMod;
    ops.chown = ChOwn;
    ops.truncate = Truncate;
    ops.utimens = UTimeNs;
    ops.create = Create;
    ops.open = Open;
    ops.read = Read;
    ops.write = Write;
    ops.statfs = StatFs;
    ops.release = Release;
    ops.fsync = FSync;
    char name[] = "casefold-fs";
    char foreground[] = "-f";
    char single[] = "-s";
    char options[] = "-odefault_permissions";
    char* args[] = {name, foreground, single, options, argv[2], nullptr};
    umask(0);
    return fuse_main(5, args, &ops, nullptr);
}
