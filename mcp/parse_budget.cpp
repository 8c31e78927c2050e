#include "parse_budget.h"

#include "tessarine/record_json.h"

namespace tessarine::mcp {
namespace {

// Bytes on the heap, allocator overhead included, for a 64-bit build.
constexpr std::size_t kSlot = 32;       // a value in its array, with room to grow
constexpr std::size_t kString = 48;     // the string object a string value points to
constexpr std::size_t kMap = 64;        // the map object of an object value
constexpr std::size_t kMapNode = 96;    // a member's tree node, key object and value
constexpr std::size_t kVector = 32;     // the vector object of an array value
constexpr std::size_t kShortText = 15;  // characters a string holds without a buffer

std::size_t text_buffer(std::size_t length) {
  return length > kShortText ? length + 1 + 16 : 0;
}

class Weigher final : public nlohmann::json_sax<SortedJson> {
 public:
  explicit Weigher(std::size_t budget) : budget_(budget) {}

  bool null() override { return add(kSlot); }
  bool boolean(bool) override { return add(kSlot); }
  bool number_integer(number_integer_t) override { return add(kSlot); }
  bool number_unsigned(number_unsigned_t) override { return add(kSlot); }
  bool number_float(number_float_t, const string_t&) override { return add(kSlot); }
  bool string(string_t& value) override { return add(kSlot + kString + text_buffer(value.size())); }
  bool binary(binary_t&) override { return false; }  // JSON text has none
  bool start_object(std::size_t) override { return add(kSlot + kMap); }
  bool key(string_t& name) override { return add(kMapNode + text_buffer(name.size())); }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return add(kSlot + kVector); }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool add(std::size_t bytes) {
    used_ += bytes;
    return used_ <= budget_;
  }

  std::size_t budget_;
  std::size_t used_ = 0;
};

}  // namespace

bool parses_within(std::string_view text, std::size_t budget) {
  Weigher weigher(budget);
  return SortedJson::sax_parse(text, &weigher);
}

}  // namespace tessarine::mcp
