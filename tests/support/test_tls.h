/*
 * Builds a two-level chain for TLS tests. makeTestTls generates two P-256 keys, has makeCert
 * self-sign the authority, then passes that authority and its key back to makeCert to sign the
 * server certificate, so the authority must come first. A failed require throws
 * std::runtime_error, and the Key and Cert owners free their OpenSSL objects as the stack unwinds.
 * The authority's private key is never written out, so nothing more can be signed by it once
 * makeTestTls returns.
 */
#pragma once
// Certificates made at test time with OpenSSL: a certificate authority and a server certificate for
// 127.0.0.1 / localhost signed by it, written as PEM files to a fresh temporary folder.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace iw::test {

struct TlsFiles {
    std::filesystem::path dir;
    std::filesystem::path caCert;      // trust this to accept serverCert
    std::filesystem::path serverCert;
    std::filesystem::path serverKey;
};

namespace tls_detail {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

inline void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

inline void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context supplies the keys behind computed values: "hash" digests the subject's public
    // key, and "keyid" copies the issuer's subject key identifier. The public key must therefore
    // be set before this is called.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    require(ext != nullptr, "extension");
    // X509_add_ext stores its own copy, at the end for -1, so ext is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// `issuer` and `issuerKey` null = self-signed.
inline Cert makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca, long serial) {
    Cert cert(X509_new());
    require(cert != nullptr, "new");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour in the past tolerates a slightly slow clock on the verifying side.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 86400L);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate is its own signer, so its subject name must be filled in before it
    // is copied as issuer.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (ca) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid");
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients match the host against these entries, and an IP address needs an IP entry, not a
        // DNS one.
        addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    // Signing comes last because the signature covers every field set above. X509_sign returns the
    // signature's length, or 0 on failure.
    require(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return cert;
}

inline void writeCert(const std::filesystem::path& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    require(f != nullptr, "open cert file");
    const bool ok = PEM_write_X509(f, cert) == 1;
    // Close before checking, since require may throw and would leak the handle.
    std::fclose(f);
    require(ok, "write cert");
}

inline void writeKey(const std::filesystem::path& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    require(f != nullptr, "open key file");
    // A null cipher leaves the key unencrypted, so it loads without a passphrase.
    const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    require(ok, "write key");
}

}  // namespace tls_detail

// A new authority and server certificate in a folder of their own (`tag` keeps folders apart).
inline TlsFiles makeTestTls(const std::string& tag) {
    using namespace tls_detail;
    // The process id separates parallel test processes, and the counter separates calls within
    // one: process 4242 calling twice with tag "a" gets names ending 4242-0-a and 4242-1-a.
    static std::atomic<int> counter{0};
    TlsFiles files;
    files.dir = std::filesystem::temp_directory_path() /
                ("ironwing-tls-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + tag);
    std::filesystem::create_directories(files.dir);
    files.caCert = files.dir / "ca.pem";
    files.serverCert = files.dir / "server.pem";
    files.serverKey = files.dir / "server-key.pem";

    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    require(caKey && serverKey, "key generation");
    Cert ca = makeCert(caKey.get(), ("ironwing test authority " + tag).c_str(), nullptr, nullptr, true, 1);
    // Both certificates carry the same issuer name, so their serials, 1 and 2, must differ.
    Cert server = makeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false, 2);
    writeCert(files.caCert, ca.get());
    writeCert(files.serverCert, server.get());
    writeKey(files.serverKey, serverKey.get());
    return files;
}

}  // namespace iw::test
