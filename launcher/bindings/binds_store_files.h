// The files a single-console store keeps: one record of bindings per file.
// Every operation of a store names its file, and the record of that file
// answers, loaded from it on first use; a call that names another file never
// reads or writes the bindings of the first. A store keeps a few files at
// once; a new one takes the place of the one used longest ago.
// Usage: BindsStoreFiles<NesBinds> s_files; binds_store_loaded(s_files, path, load).
#ifndef PALVO_BINDS_STORE_FILES_H
#define PALVO_BINDS_STORE_FILES_H

#include <string>

template <typename Binds> struct BindsStoreFile {
    std::string path;
    Binds binds{};
    bool loaded = false;
    unsigned long last_use = 0;  // 0: the record is free
};

template <typename Binds, int kFiles = 4> struct BindsStoreFiles {
    BindsStoreFile<Binds> files[kFiles];
    unsigned long uses = 0;
};

// The record of the file at path (null counts as ""): the one kept for it,
// else a fresh one, not loaded, in place of the one used longest ago.
template <typename Binds, int kFiles>
BindsStoreFile<Binds> &binds_store_file(BindsStoreFiles<Binds, kFiles> &store, const char *path) {
    const char *key = path ? path : "";
    BindsStoreFile<Binds> *oldest = &store.files[0];
    for (BindsStoreFile<Binds> &file : store.files) {
        if (file.last_use && file.path == key) {
            file.last_use = ++store.uses;
            return file;
        }
        if (file.last_use < oldest->last_use) oldest = &file;
    }
    *oldest = BindsStoreFile<Binds>{};
    oldest->path = key;
    oldest->last_use = ++store.uses;
    return *oldest;
}

// The bindings of the file at path: read by load(binds, path) when the
// record is new or was told to read again.
template <typename Binds, int kFiles, typename Load>
Binds &binds_store_loaded(BindsStoreFiles<Binds, kFiles> &store, const char *path, Load load) {
    BindsStoreFile<Binds> &file = binds_store_file(store, path);
    if (!file.loaded) {
        load(file.binds, path);
        file.loaded = true;
    }
    return file.binds;
}

// The file at path read again, whatever was kept of it.
template <typename Binds, int kFiles, typename Load>
void binds_store_read(BindsStoreFiles<Binds, kFiles> &store, const char *path, Load load) {
    binds_store_file(store, path).loaded = false;
    binds_store_loaded(store, path, load);
}

// Every file is read again on its next use.
template <typename Binds, int kFiles> void binds_store_reload_all(BindsStoreFiles<Binds, kFiles> &store) {
    for (BindsStoreFile<Binds> &file : store.files) file.loaded = false;
}

#endif
